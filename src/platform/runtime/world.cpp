#include "platform/runtime/world.hpp"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/runtime/numeric.hpp"

namespace sky {

namespace {
constexpr double play_width = 480, play_height = 800;

bool overlaps(const box& a, const box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
} // namespace

world::world(const sprite_table& sprites, services svc, std::unique_ptr<world_state> state,
             game_hooks* hooks, rng random, const collision_table* collisions)
    : sprites_(sprites), collisions_(collisions), svc_(svc), state_(std::move(state)),
      hooks_(hooks), random_(std::move(random)), canvas_(sprites, null_backend_) {}

void world::boot() {
    if (!hooks_) return;
    hooks_->start_up(*this);
    hooks_->enter_screen(*this);
}

entity& world::adopt(std::unique_ptr<entity> e, const kind_info& k, std::string_view image,
                     double x, double y) {
    e->kind_ = &k;
    e->id_ = next_id_++;
    e->clock_ = &frame_;
    e->x = x;
    e->y = y;
    e->set_sprite(sprites_.find(image));
    if (collisions_) e->collides_ = collisions_->of(k);
    entity& ref = *e;
    entities_.push_back(std::move(e));
    bucket& b = bucket_of(k);
    b.members.push_back(&ref);
    ++b.live;
    const reaction_set& r = k.reacts;
    const auto join = [&](phase p, bool takes_part) {
        if (takes_part) phases_[p].push_back(&ref);
    };
    join(begin_step_phase, r.begin_step);
    join(input_phase, r.input);
    join(step_phase, r.step);
    join(outside_phase, r.outside);
    join(collide_phase, !ref.collides_.empty());
    join(end_step_phase, r.end_step);
    if (k.may_read_pixels) ++pixel_readers_;
    return ref;
}

void world::destroy(entity& e) {
    if (!e.alive_) return;
    e.alive_ = false;
    removed_this_frame_ = true;
    --bucket_of(*e.kind_).live;
    if (e.kind_->may_read_pixels) --pixel_readers_;
    e.destroy(*this);
}

int world::live_count(const kind_info& k) const {
    const bucket* b = buckets_.find(&k);
    return b ? b->live : 0;
}

std::vector<entity*> world::everything() const {
    std::vector<entity*> out;
    out.reserve(entities_.size());
    for (const auto& e : entities_)
        if (e->alive_) out.push_back(e.get());
    return out;
}

void world::play_sound(std::string_view name) {
    log_.sounds.emplace_back(name);
    if (svc_.sound) svc_.sound->play(name);
}

double world::read_number(std::string_view section, std::string_view key, double fallback) {
    return svc_.store ? svc_.store->read(section, key, fallback) : fallback;
}

void world::write_number(std::string_view section, std::string_view key, double value,
                         merge_rule rule) {
    log_.storage.push_back({std::string(section), std::string(key), value});
    if (svc_.store) svc_.store->write(section, key, value, rule);
}

double world::refresh_number(std::string_view section, std::string_view key, merge_rule rule,
                             double ours) {
    return svc_.store ? svc_.store->refresh(section, key, rule, ours) : ours;
}

void world::banner_show(int kind, double x, double y) {
    log_.banner.push_back({"show", kind, x, y});
    if (svc_.banner) svc_.banner->show(kind, x, y);
}

void world::banner_hide(int kind) {
    log_.banner.push_back({"hide", kind, 0, 0});
    if (svc_.banner) svc_.banner->hide(kind);
}

void world::ring_burst(double x, double y) {
    rings_.push_back({x, y, 0});
}

// Runs one phase over every live entity in creation order. The list may grow
// while the phase runs: an entity made during the phase is last in line and
// takes its turn in the same phase.
#define SKY_EACH_LIVE(body)                                                                        \
    do {                                                                                           \
        for (std::size_t i_ = 0; i_ < entities_.size(); ++i_) {                                    \
            entity& e = *entities_[i_];                                                            \
            if (!e.alive_) continue;                                                               \
            body;                                                                                  \
        }                                                                                          \
    } while (0)

// The same over the members of one phase, in creation order.
#define SKY_EACH_IN(phase, body)                                                                   \
    do {                                                                                           \
        member_list& list_ = phases_[phase];                                                       \
        for (std::size_t i_ = 0; i_ < list_.size(); ++i_) {                                        \
            entity& e = *list_[i_];                                                                \
            if (!e.alive_) continue;                                                               \
            body;                                                                                  \
        }                                                                                          \
    } while (0)

void world::run_program_end() {
    SKY_EACH_LIVE(e.program_end(*this));
    // Between frames the loop stops here, with no frame end to come; within
    // a frame its end commits these writes with the frame's own.
    if (!mid_frame_ && svc_.store) svc_.store->commit();
}

void world::quit() {
    if (quit_) return;
    quit_ = true;
    run_program_end();
}

void world::save_as_quitting() {
    if (quit_) return; // kept already, and nothing plays on
    const std::unique_ptr<world_state> kept = state_->clone();
    run_program_end();
    state_->restore(*kept);
}

void world::step_frame() {
    assert(!mid_frame_ && "world::step_frame() called twice without finish_frame() between: "
                          "the dead would never be freed nor restarts run; call advance(), or "
                          "finish_frame() after each step_frame()");
    mid_frame_ = true;
    ++frame_;
    log_.clear();
    // Backends give screen positions; the game sees play-area units, through
    // the view whose port holds the point.
    for (auto& t : input_.touch) {
        const point p = screen_to_play(views_, {t.screen_x, t.screen_y});
        t.x = p.x;
        t.y = p.y;
    }

    SKY_EACH_IN(begin_step_phase, e.begin_step(*this));

    SKY_EACH_LIVE({
        // Only the alarms that were counting when the phase reached the
        // entity: one set by a reaction now was set this frame and waits.
        for (unsigned on = e.alarms_on_; on != 0 && e.alive_; on &= on - 1) {
            const int a = std::countr_zero(on);
            auto& v = e.alarms_[static_cast<std::size_t>(a)];
            if (v < 1 || e.alarm_set_frame_[static_cast<std::size_t>(a)] >= frame_) continue;
            v -= 1;
            if (v < 1) {
                v = -1;
                e.alarms_on_ = static_cast<std::uint16_t>(e.alarms_on_ & ~(1u << a));
                e.alarm(*this, a);
            }
        }
    });

    gather_input();
    if (frame_input_.any) SKY_EACH_IN(input_phase, run_input(e));
    SKY_EACH_IN(step_phase, e.step(*this));
    // Motion and animation run no reactions, so nothing joins while they run.
    for (const auto& p : entities_) {
        entity& e = *p;
        if (!e.alive_) continue;
        // Most entities feel neither friction nor gravity.
        if (e.friction != 0 || e.gravity != 0) run_forces(e);
        e.x += e.hspeed;
        e.y += e.vspeed;
    }
    SKY_EACH_IN(outside_phase, {
        if (auto b = e.image_box(); b && (b->right <= 0 || b->left >= play_width ||
                                          b->bottom <= 0 || b->top >= play_height))
            e.outside(*this);
    });
    SKY_EACH_IN(collide_phase, run_collisions(e));
    SKY_EACH_IN(end_step_phase, e.end_step(*this));
    for (const auto& p : entities_) {
        entity& e = *p;
        if (!e.alive_ || !e.sprite_ || e.image_speed == 0) continue;
        const double frames = e.sprite_->frames;
        e.image_index += e.image_speed;
        if (e.image_index >= frames) e.image_index -= frames * std::floor(e.image_index / frames);
        if (e.image_index < 0) e.image_index += frames * std::ceil(-e.image_index / frames);
    }

    run_draw();
}

void world::run_forces(entity& e) {
    if (e.friction != 0) {
        const double speed = std::hypot(e.hspeed, e.vspeed);
        if (speed <= e.friction) {
            e.hspeed = e.vspeed = 0;
        } else if (speed > 0) {
            const double k = (speed - e.friction) / speed;
            e.hspeed *= k;
            e.vspeed *= k;
        }
    }
    if (e.gravity != 0) {
        e.hspeed += e.gravity * dcos(e.gravity_direction);
        e.vspeed -= e.gravity * dsin(e.gravity_direction);
    }
}

void world::run_collisions(entity& e) {
    const kind_list kinds = e.collides_;
    if (kinds.empty()) return;
    auto mine = e.bbox();
    if (!mine) return;
    for (const kind_info* k : kinds) {
        bucket* found = buckets_.find(k);
        if (!found) continue;
        // Members may grow while reactions create entities; take the count now.
        bucket& bk = *found;
        const std::size_t n = bk.members.size();
        for (std::size_t i = 0; i < n && e.alive_; ++i) {
            entity& other = *bk.members[i];
            if (&other == &e || !other.alive_) continue;
            const auto theirs = other.bbox();
            if (!theirs || !overlaps(*mine, *theirs)) continue;
            e.collide(*this, other);
            // The reaction may have moved the entity or changed its image.
            mine = e.bbox();
            if (!mine) return;
        }
        if (!e.alive_) return;
    }
}

void world::clear_entities() {
    // Leaving the screen removes everything without removal reactions: a body
    // that goes with the screen does not crash.
    for (auto& e : entities_)
        e->alive_ = false;
    entities_.clear();
    draw_order_.clear();
    buckets_.clear();
    for (member_list& l : phases_)
        l.clear();
    pixel_readers_ = 0;
    rings_.clear();
}

void world::finish_frame() {
    finish_entities();
    // Everything the frame wrote, the restart's reads included, as one change.
    if (svc_.store) svc_.store->commit();
}

void world::finish_entities() {
    mid_frame_ = false;
    if (removed_this_frame_) {
        removed_this_frame_ = false;
        // Buckets hold raw pointers: drop the dead from them before freeing.
        const auto dead = [](const entity* e) { return !e->alive_; };
        buckets_.each([&](bucket& b) { std::erase_if(b.members, dead); });
        for (member_list& l : phases_)
            std::erase_if(l, dead);
        std::erase_if(draw_order_, dead);
        std::erase_if(entities_, [](const std::unique_ptr<entity>& e) { return !e->alive_; });
    }
    input_.end_frame();

    if (quit_) return;
    const pending p = pending_;
    pending_ = pending::none;
    if (p == pending::none || !hooks_) return;
    clear_entities();
    if (p == pending::game) hooks_->start_up(*this);
    hooks_->enter_screen(*this);
}

} // namespace sky
