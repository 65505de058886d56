#pragma once
// Small steps that many game scenarios share: building the title, the start
// press, keeping the flyer out of the way, and reading the frame's draws.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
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

// Draw calls of the last frame, recorded once `record_draws` is on. Asking for
// an op or an image that cannot be drawn fails the test: an empty answer
// would otherwise pass for "not drawn".
inline std::vector<draw_record> draws_of(game_harness& h, std::string_view op,
                                         std::string_view name = {}) {
    if (op != "image" && op != "text" && op != "rect" && op != "ring")
        ADD_FAILURE() << "no draw op \"" << op << "\": image, text, rect or ring";
    if (op == "image" && !name.empty() && !h.w().find_sprite(name))
        ADD_FAILURE() << "image \"" << name << "\" is not in the sprite table";
    std::vector<draw_record> out;
    for (const draw_record& d : h.host().log().draws)
        if (d.op == op && (name.empty() || d.name == name)) out.push_back(d);
    return out;
}

inline std::vector<std::string> texts_of(game_harness& h) {
    std::vector<std::string> out;
    for (const draw_record& d : draws_of(h, "text"))
        out.push_back(d.name);
    return out;
}

} // namespace sky::test
