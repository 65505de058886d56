#pragma once
// A two-player match on the headless harness: two-player mode restored from
// the record file, the title built, the start tap given. Fingers other than
// the left button go through the world's touch points directly.
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "course/bcolisao.hpp"
#include "modes/zupop2.hpp"
#include "platform/runtime/view.hpp"
#include "player/zupo.hpp"
#include "support/scenario.hpp"

namespace sky::test {

class match : public ::testing::Test {
  protected:
    match() { begin(); }
    // A fresh launch with these record-file keys besides the two-player switch.
    void begin(std::map<std::string, double> keys = {}) {
        keys["bonus2pativv"] = 1;
        slot_.emplace(4, keys);
        // The bonus menu turns the spare life off in two-player mode.
        h.g().bonusextralife = 0;
        show_title(h);
    }
    // The start tap: that frame is the match's first.
    void start() {
        start_game(h);
        p1 = h.first<zupo>();
        p2 = h.first<zupop2>();
    }
    // Where a play-area point of a view lies on the undivided screen.
    point on_screen(int view_index, point play) {
        return view_to_screen(h.w().views().views[static_cast<std::size_t>(view_index)], play);
    }
    void finger_down(int id, point screen) {
        touch_point& t = h.w().input().touch[static_cast<std::size_t>(id)];
        t.pressed = !t.held;
        t.held = true;
        t.screen_x = screen.x;
        t.screen_y = screen.y;
    }
    void finger_up(int id) {
        touch_point& t = h.w().input().touch[static_cast<std::size_t>(id)];
        t.released = t.held;
        t.held = false;
    }
    int sounds_of(std::string_view name) const {
        return static_cast<int>(std::count(h.last_sounds.begin(), h.last_sounds.end(), name));
    }
    // Holds both flyers still, in the air, until the floor reaches from
    // under them to where a dead body drifts (the world stops at a crash).
    void wait_for_floor() {
        for (entity* f : {static_cast<entity*>(p1), static_cast<entity*>(p2)})
            f->vspeed = f->gravity = 0;
        h.frames(80);
    }
    // Puts a flyer on the floor (wait_for_floor first) or high up in a wall
    // body made for it: it crashes in the next frame's collisions.
    void onto_floor(entity* f) { f->y = 685; }
    void into_wall(entity* f) {
        f->y = 100;
        f->vspeed = f->gravity = 0;
        if (!h.first<bcolisao1>() || h.first<bcolisao1>()->y != 300)
            h.w().create<bcolisao1>(240, 300); // its body reaches down to y 195
    }

  private:
    std::optional<game_harness> slot_{std::in_place, 4};

  protected:
    game_harness& h = *slot_;
    zupo* p1 = nullptr;
    zupop2* p2 = nullptr;
};

} // namespace sky::test
