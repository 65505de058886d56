#pragma once
// Small steps that many game scenarios share: building the title, the start
// press, keeping the flyer out of the way, and reading the frame's draws.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "player/zupo.hpp"
#include "support/harness.hpp"

namespace sky::test {

// The game screen builds its title in its first frame.
inline void show_title(game_harness& h) {
    h.frame();
}

// The start press in the start zone; the title must be up.
inline void start_game(game_harness& h, double x = 240, double y = 700) {
    h.tap(x, y);
}

// Takes the flying character out of the course (no gravity, far left), so
// the world keeps moving without a crash and nothing scores.
inline void park_flyer(game_harness& h) {
    zupo* z = h.first<zupo>();
    z->x = -5000;
    z->gravity = 0;
    z->vspeed = 0;
}

// One kept draw of a known op, with the view it was drawn in.
template <class Op> struct drawn : Op { int view = 0; };

// Draw calls of one op (image_op, kept_text, rect_op or ring_op) in the last
// frame, recorded once `record_draws` is on; `name` picks an image by name or
// a text by its text. Asking for an image that cannot be drawn, or naming a
// rect or ring, fails the test: an empty answer would otherwise pass for "not
// drawn".
template <class Op> std::vector<drawn<Op>> draws_of(game_harness& h, std::string_view name = {}) {
    if constexpr (std::is_same_v<Op, image_op>) {
        if (!name.empty() && !h.w().find_sprite(name))
            ADD_FAILURE() << "image \"" << name << "\" is not in the sprite table";
    } else if constexpr (!std::is_same_v<Op, kept_text>) {
        if (!name.empty()) ADD_FAILURE() << "a rect or ring has no name to ask for";
    }
    std::vector<drawn<Op>> out;
    for (const draw_record& d : h.host().log().draws) {
        const Op* op = std::get_if<Op>(&d.op);
        if (!op) continue;
        if constexpr (std::is_same_v<Op, image_op>) {
            if (!name.empty() && op->sprite->name != name) continue;
        } else if constexpr (std::is_same_v<Op, kept_text>) {
            if (!name.empty() && op->text != name) continue;
        }
        out.push_back({*op, d.view});
    }
    return out;
}

// The image a kept draw shows; empty for the other ops.
inline std::string_view drawn_image(const draw_record& d) {
    const auto* i = std::get_if<image_op>(&d.op);
    return i ? i->sprite->name : std::string_view{};
}

// The text a kept draw shows; empty for the other ops.
inline std::string_view drawn_text(const draw_record& d) {
    const auto* t = std::get_if<kept_text>(&d.op);
    return t ? std::string_view(t->text) : std::string_view{};
}

inline std::vector<std::string> texts_of(game_harness& h) {
    std::vector<std::string> out;
    for (const auto& d : draws_of<kept_text>(h))
        out.push_back(d.text);
    return out;
}

} // namespace sky::test
