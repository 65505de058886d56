/*
 * Keeps two lists of draw ops: one being filled by the current frame, the other holding the last
 * finished frame. Draw calls go into the first list, end_frame swaps the two, and pixel replays
 * the finished one on a raster backend before reading from it. The counts, not the vector sizes,
 * say which slots are valid, because the vectors never shrink and leftovers from longer frames
 * stay behind them.
 */
#include "platform/headless/kept_frame.hpp"

#include <type_traits>

namespace sky {

// A text slot keeps its string's room for the next frame's text there.
template <class Op> Op& kept_frame_backend::next() {
    if (drawing_count_ == drawing_.size()) drawing_.emplace_back();
    op& slot = drawing_[drawing_count_++];
    // Only a slot of another type is rebuilt; the caller overwrites a matching one. The reference
    // returned lasts until the next emplace_back.
    if (!std::holds_alternative<Op>(slot)) slot.emplace<Op>();
    return std::get<Op>(slot);
}

void kept_frame_backend::begin_frame() {
    drawing_count_ = 0;
}

void kept_frame_backend::begin_view(int index, const view& v, bool views_on) {
    next<view_change>() = {index, v, views_on};
}

void kept_frame_backend::image(const image_op& i) {
    // Only the sprite's pointer is kept, so the sprite_info must still exist when replay hands it
    // on.
    next<image_op>() = i;
}

void kept_frame_backend::text(const text_op& t) {
    next<kept_text>().assign(t);
}

void kept_frame_backend::rect(const rect_op& r) {
    next<rect_op>() = r;
}

void kept_frame_backend::ring(const ring_op& r) {
    next<ring_op>() = r;
}

// The finished frame becomes the one on screen.
void kept_frame_backend::end_frame() {
    std::swap(drawing_, shown_);
    shown_count_ = drawing_count_;
    drawing_count_ = 0;
    have_shown_ = true;
    shown_rasterised_ = false;
}

void kept_frame_backend::replay(canvas_backend& to) const {
    to.begin_frame();
    // View changes sit among the draws in call order, so each draw is replayed into the view it
    // was made for.
    for (std::size_t k = 0; k < shown_count_; ++k) {
        std::visit(
            [&](const auto& o) {
                using T = std::decay_t<decltype(o)>;
                if constexpr (std::is_same_v<T, view_change>) {
                    to.begin_view(o.index, o.v, o.views_on);
                } else if constexpr (std::is_same_v<T, kept_text>) {
                    to.text(o.op());
                } else if constexpr (std::is_same_v<T, image_op>) {
                    to.image(o);
                } else if constexpr (std::is_same_v<T, rect_op>) {
                    to.rect(o);
                } else {
                    to.ring(o);
                }
            },
            shown_[k]);
    }
    to.end_frame();
}

rgb kept_frame_backend::pixel(double x, double y) {
    if (!have_shown_) return black; // nothing has been drawn yet
    if (!opened_) {
        // Set before the opener runs, so a nullptr result is remembered too and the opener is not
        // tried again.
        opened_ = true;
        raster_ = open_ ? open_() : nullptr;
    }
    if (!raster_) return black;
    if (!shown_rasterised_) {
        replay(*raster_);
        shown_rasterised_ = true;
        ++rasterised_frames_;
    }
    return raster_->pixel(x, y);
}

} // namespace sky
