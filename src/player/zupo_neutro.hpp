#pragma once
// The first player frozen in the air when a two-player match ends.
#include "core/depths.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

struct zupo_neutro final : entity {
    static constexpr std::string_view kind_name = "zupo_neutro";
    static constexpr std::string_view image_name = "zupoanim";
    static constexpr int own_view = 0; // player one's half
    // The body drawing's back-layer beat runs on it (start_back_frames).
    static constexpr int back_frame_alarm = 0;

    double cont = 0; // back-layer frame, +1 every 2 frames
    double iii = 0;  // the tilt at the moment of freezing, kept for good

    zupo_neutro() { depth = depth::body; }
    void create(world& w) override;
    void alarm(world& w, int index) override;
    void draw(world& w, canvas& c) override;
    SKY_FIELDS(cont, iii)
};

} // namespace sky
