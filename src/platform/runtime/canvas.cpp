/*
 * Turns draw calls into op records and passes each one on. Images, texts, rectangles and rings
 * share one path: the op goes to the frame log first, if one is attached, under the view index of
 * the last begin_view, then to the backend unless nowhere_ is set. So a log still fills while the
 * backend gets nothing.
 */
#include "platform/runtime/canvas.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/runtime/entity.hpp"
#include "platform/runtime/frame_log.hpp"

namespace sky {

std::string_view font_name(font_id f) {
    switch (f) {
    case font_id::score:
        return "score";
    case font_id::recorde:
        return "recorde";
    case font_id::xp:
        return "xp";
    case font_id::pvp:
        return "pvp";
    case font_id::mira:
        return "mira";
    }
    return "?";
}

std::string_view halign_name(halign h) {
    return h == halign::left ? "left" : h == halign::center ? "center" : "right";
}
std::string_view valign_name(valign v) {
    return v == valign::top ? "top" : v == valign::middle ? "middle" : "bottom";
}

namespace {
// The second modulo is for negative frames, since % keeps the sign: with 4 frames, -1 stays -1,
// then becomes 3, while 5.7 floors to 5 and gives 1. The early return avoids a division by zero
// and the undefined cast of NaN or infinity.
int wrap_frame(double frame, int frames) {
    if (frames <= 1 || !std::isfinite(frame)) return 0;
    const long f = static_cast<long>(std::floor(frame));
    const long n = frames;
    return static_cast<int>(((f % n) + n) % n);
}
} // namespace

void canvas::begin_view(int index, const view& v, bool views_on) {
    view_index_ = index;
    view_ = v;
    backend_->begin_view(index, v, views_on);
}

void canvas::draw_named(std::string_view name, double frame, double x, double y,
                        const image_style& style) {
    const sprite_info* s = sprites_->find(name);
    if (!s) {
        // A name missing from the sprite table is a mistake in the game code.
        std::fprintf(stderr, "skyzupo: image \"%.*s\" is not in the sprite table\n",
                     static_cast<int>(name.size()), name.data());
        // Must not return: s is null here and is dereferenced below.
        std::abort();
    }
    draw_image(*s, frame, x, y, style);
}

void canvas::draw_image(const sprite_info& s, double frame, double x, double y,
                        const image_style& style) {
    const auto& [xscale, yscale, angle, tint, alpha] = style;
    // The op points at the sprite info, so that must outlive a log holding the op.
    const image_op op{&s, wrap_frame(frame, s.frames), x, y, xscale, yscale, angle, tint, alpha};
    if (record_) record_->draws.push_back({view_index_, op});
    if (!nowhere_) backend_->image(op);
}

void canvas::draw_self(const entity& e) {
    // An entity without a sprite is skipped; the others keep image_style's default tint.
    if (!e.sprite()) return;
    draw_image(*e.sprite(), e.image_index, e.x, e.y,
               {.xscale = e.image_xscale,
                .yscale = e.image_yscale,
                .angle = e.image_angle,
                .alpha = e.image_alpha});
}

void canvas::draw_text(double x, double y, std::string_view s) {
    const text_op op{s, font_, x, y, halign_, valign_, colour_, alpha_};
    if (record_) record_->draws.push_back({view_index_, kept_text(op)});
    if (!nowhere_) backend_->text(op);
}

void canvas::draw_rect(double x1, double y1, double x2, double y2) {
    const rect_op op{x1, y1, x2, y2, colour_, alpha_};
    if (record_) record_->draws.push_back({view_index_, op});
    if (!nowhere_) backend_->rect(op);
}

// The caller fills the whole op: the canvas's current colour and opacity are not applied.
void canvas::ring(const ring_op& op) {
    if (record_) record_->draws.push_back({view_index_, op});
    if (!nowhere_) backend_->ring(op);
}

} // namespace sky
