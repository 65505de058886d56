#pragma once
// The first player hit while holding a spare life: the body spins up and away
// to the left, leaves a bomb on every normal wall it touches, and once off the
// play area comes back as a zupo_sm.
#include "core/depths.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

struct zupo_bateu final : entity {
    static constexpr std::string_view kind_name = "zupo_bateu";
    static constexpr std::string_view image_name = "zupoanim";
    static constexpr int own_view = 0; // player one's half
    // The body drawing's back-layer beat runs on it (start_back_frames).
    static constexpr int back_frame_alarm = 0;

    double i = 0;    // spin angle, +20 a step from 0
    double cont = 0; // back-layer frame, +1 every 2 frames

    zupo_bateu() { depth = depth::body; }
    void create(world& w) override;
    void alarm(world& w, int index) override;
    void step(world& w) override;
    void outside(world& w) override;
    void collide(world& w, entity& other) override;
    void destroy(world& w) override;
    void draw(world& w, canvas& c) override;
    SKY_FIELDS(i, cont)
};

} // namespace sky
