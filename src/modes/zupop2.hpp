#pragma once
// The second player's character while it flies, in view 1 only. It flaps
// only on request (its pad or the X key), never on a press.
#include "core/depths.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

struct zupop2 final : entity {
    static constexpr std::string_view kind_name = "zupop2";
    static constexpr std::string_view image_name = "zupoanim";
    static constexpr int own_view = 1; // player two's half
    // The body drawing's back-layer beat runs on it (start_back_frames).
    static constexpr int back_frame_alarm = 0;

    double sobe = 0;   // rising: from a flap until the speed turns downward
    double cont = 0;   // back-layer frame, +1 every 2 frames
    double p2anim = 0; // frames since the last flap: picks the wing frame

    zupop2() { depth = depth::body; }
    void create(world& w) override;
    void alarm(world& w, int index) override;
    void step(world& w) override;
    void collide(world& w, entity& other) override;
    void outside(world& w) override;
    void end_step(world& w) override;
    void destroy(world& w) override;
    void draw(world& w, canvas& c) override;
    SKY_FIELDS(sobe, cont, p2anim)
};

} // namespace sky
