#pragma once
// A player hit without a spare life: the body jumps, turns over and falls to
// the floor, where the first body to land raises the game-over panel.
// zupo_morreu for player one, zupo_morreup2 for player two
// (modes/zupo_morreup2.hpp).
#include <array>
#include <string_view>

#include "core/depths.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

inline constexpr std::array<std::string_view, 2> fallen_names{"zupo_morreu", "zupo_morreup2"};

template <int P> struct fallen final : entity {
    static_assert(P == 1 || P == 2, "one dead body per player");
    static constexpr std::string_view kind_name = fallen_names[P - 1];
    static constexpr std::string_view image_name = "zupoanim";
    static constexpr int own_view = P - 1; // its player's half
    // The body drawing's back-layer beat runs on it (start_back_frames).
    static constexpr int back_frame_alarm = 0;

    double cont = 0; // back-layer frame, +1 every 2 frames

    fallen() { depth = depth::body; }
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

extern template struct fallen<1>;
extern template struct fallen<2>;

using zupo_morreu = fallen<1>;

} // namespace sky
