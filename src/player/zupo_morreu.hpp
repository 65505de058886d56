#pragma once
// The first player hit without a spare life: the body jumps, turns over and
// falls to the floor, where its landing raises the game-over panel.
#include "core/depths.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

struct zupo_morreu final : entity {
    static constexpr std::string_view kind_name = "zupo_morreu";
    static constexpr std::string_view image_name = "zupoanim";
    static constexpr int own_view = 0; // player one's half
    // The body drawing's back-layer beat runs on it (start_back_frames).
    static constexpr int back_frame_alarm = 0;

    double cont = 0; // back-layer frame, +1 every 2 frames

    zupo_morreu() { depth = depth::body; }
    void create(world& w) override;
    void alarm(world& w, int index) override;
    void step(world& w) override;
    void collide(world& w, entity& other) override;
    void outside(world& w) override;
    void draw(world& w, canvas& c) override;
    void program_end(world& w) override;
    SKY_FIELDS(cont)

  private:
    void land(world& w);
};

} // namespace sky
