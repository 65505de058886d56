/*
 * Holds the entity's default draw and its motion, sprite, box and alarm helpers. Boxes are
 * computed on demand from the current position, scale and sprite, so nothing needs refreshing
 * after a move; image_angle is not taken into account.
 */
#include "platform/runtime/entity.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/runtime/canvas.hpp"
#include "platform/runtime/numeric.hpp"

namespace sky {

void entity::draw(world&, canvas& c) {
    if (sprite_) c.self(*this);
}

void entity::set_motion(double direction, double speed) {
    hspeed = speed * dcos(direction);
    // Negated because y grows downwards: direction 90 at speed 4 gives vspeed -4, which is up.
    vspeed = -speed * dsin(direction);
}

void entity::set_sprite(const sprite_info* s) {
    // Setting the same sprite again must not restart its animation.
    if (s == sprite_) return;
    sprite_ = s;
    image_index = 0;
    image_speed = s ? s->anim_speed : 0;
}

namespace {
box place(const sprite_info& s, const box& local, double x, double y, double xs, double ys) {
    const double l = x + (local.left - s.origin_x) * xs;
    const double r = x + (local.right - s.origin_x) * xs;
    const double t = y + (local.top - s.origin_y) * ys;
    const double b = y + (local.bottom - s.origin_y) * ys;
    // A negative scale swaps the edges, so they are sorted: x 100, origin 10, edges 0 and 30 at
    // scale -1 give 110 and 80, stored as 80 to 110.
    return {std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
}
} // namespace

std::optional<box> entity::bbox() const {
    if (!sprite_ || !sprite_->has_mask) return std::nullopt;
    return place(*sprite_, sprite_->mask, x, y, image_xscale, image_yscale);
}

std::optional<box> entity::image_box() const {
    if (!sprite_) return std::nullopt;
    return place(*sprite_, box{0, 0, sprite_->width, sprite_->height}, x, y, image_xscale,
                 image_yscale);
}

void entity::set_alarm(int index, double frames) {
    assert(index >= 0 && index < alarm_count &&
           "entity::set_alarm(): no such alarm; a kind has alarms 0 to alarm_count - 1, "
           "named in its declaration (static constexpr int blink_alarm = 0;)");
    // Still needed where NDEBUG removes the assert.
    if (index < 0 || index >= alarm_count) return;
    const double whole = std::round(frames);
    // 0.5 rounds to 1 and counts; 0.4 rounds to 0 and turns the alarm off, as does NaN. The bit
    // below must agree with this value.
    alarms_[static_cast<std::size_t>(index)] = whole >= 1 ? whole : -1;
    const auto bit = static_cast<std::uint16_t>(1u << index);
    alarms_on_ = static_cast<std::uint16_t>(whole >= 1 ? alarms_on_ | bit : alarms_on_ & ~bit);
    alarm_set_frame_[static_cast<std::size_t>(index)] = clock_ ? *clock_ : 0;
}

} // namespace sky
