#pragma once
// A bare world for runtime tests: a tiny sprite table, no game.
#include <string>
#include <vector>

#include "platform/runtime/world.hpp"
#include "platform/runtime/world_host.hpp"

namespace sky::test {

inline constexpr sprite_info test_sprites[] = {
    // name, w, h, origin, frames, speed, mask
    {"block", 10, 10, 5, 5, 1, 0, {0, 0, 10, 10}, true},
    {"strip", 40, 4, 0, 0, 4, 0.5, {0, 0, 40, 4}, true},
    {"picture", 20, 20, 10, 10, 1, 0, {}, false},
};

struct bare_world {
    sprite_table table{test_sprites};
    collision_table rules;            // rows go in before the entities they concern are made
    std::vector<std::string> journal; // what the test kinds did, in order
    world w{table, services{}, nullptr, nullptr, rng(7), &rules};
    world_host host() { return world_host(w); }
    void frame() { host().advance(); }
};

// A journal line for an input reaction at a point: "press@100,100".
inline std::string at(const char* what, double x, double y) {
    return std::string(what) + "@" + std::to_string(static_cast<int>(x)) + "," +
           std::to_string(static_cast<int>(y));
}

} // namespace sky::test
