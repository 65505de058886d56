// The draw phase: the draw order kept from frame to frame, and the entities
// drawn into each visible view, the ring bursts above them.
#include <algorithm>

#include "platform/runtime/world.hpp"

namespace sky {

namespace {
constexpr int ring_life = 8;
} // namespace

void world::run_draw() {
    // The order is kept from frame to frame: the entities made since the last
    // draw join at the end, and an insertion sort puts the few that moved in
    // place (by depth, ties in creation order, which is id order).
    std::size_t first_new = entities_.size();
    while (first_new > 0 && entities_[first_new - 1]->id_ > last_drawn_id_)
        --first_new;
    for (std::size_t i = first_new; i < entities_.size(); ++i)
        if (entities_[i]->alive_) draw_order_.push_back(entities_[i].get());
    if (!entities_.empty()) last_drawn_id_ = entities_.back()->id_;
    const auto before = [](const entity* a, const entity* b) {
        return a->depth > b->depth || (!(b->depth > a->depth) && a->id_ < b->id_);
    };
    for (std::size_t i = 1; i < draw_order_.size(); ++i) {
        entity* e = draw_order_[i];
        std::size_t j = i;
        for (; j > 0 && before(e, draw_order_[j - 1]); --j)
            draw_order_[j] = draw_order_[j - 1];
        draw_order_[j] = e;
    }

    // A pixel is read only by a kind that says so, in the next frame; it may be
    // made then by a screen that a restart at the end of this frame enters.
    const bool pixels_may_be_read =
        touch_next_frame_ && (pending_ != pending::none || pixel_readers_ > 0);
    canvas_.begin_frame(pixels_may_be_read);
    canvas_backend& backend = canvas_.backend();
    backend.begin_frame();
    const bool views_on = views_.enabled;
    const int view_count = views_on ? static_cast<int>(views_.views.size()) : 1;
    for (int v = 0; v < view_count; ++v) {
        const view& vw = views_on ? views_.views[static_cast<std::size_t>(v)] : view{};
        if (views_on && !vw.visible) continue;
        canvas_.begin_view(v, vw, views_on);
        // A kind's default draw only shows its image: nothing to do when
        // nothing is drawn.
        const bool drawing = canvas_.drawing();
        for (entity* e : draw_order_) {
            if (!drawing && !e->kind_->reacts.draw) continue;
            const int own = e->kind_->own_view;
            if (e->alive_ && e->visible && (own == every_view || own == v)) e->draw(*this, canvas_);
        }
        for (const ring& r : rings_)
            canvas_.ring({r.x, r.y, r.age, ring_life});
    }
    backend.end_frame();
    for (ring& r : rings_)
        ++r.age;
    std::erase_if(rings_, [](const ring& r) { return r.age >= ring_life; });
}

} // namespace sky
