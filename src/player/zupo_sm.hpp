#pragma once
// The spare life being spent: the body flies in from the left at y 400 and
// turns back into a flying zupo at x 240, where the world resumes.
#include "core/depths.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

struct zupo_sm final : entity {
    static constexpr std::string_view kind_name = "zupo_sm";
    static constexpr std::string_view image_name = "zupoanim";
    static constexpr int own_view = 0; // player one's half
    // The body drawing's back-layer beat runs on it (start_back_frames).
    static constexpr int back_frame_alarm = 0;

    double cont = 0; // back-layer frame, +1 every 2 frames

    zupo_sm() { depth = depth::body; }
    void create(world& w) override;
    void alarm(world& w, int index) override;
    void step(world& w) override;
    void draw(world& w, canvas& c) override;
    SKY_FIELDS(cont)
};

} // namespace sky
