#pragma once
// The first player's character while it flies. It hangs still on the title;
// a press in the start zone starts the game with the first flap.
#include "core/depths.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

struct zupo final : entity {
    static constexpr std::string_view kind_name = "zupo";
    static constexpr std::string_view image_name = "zupoanim";
    static constexpr int own_view = 0; // player one's half
    // The body drawing's back-layer beat runs on it (start_back_frames).
    static constexpr int back_frame_alarm = 0;

    double sobe = 0;   // rising: from a flap until the speed turns downward
    double cont = 0;   // back-layer frame, +1 every 2 frames
    double p1anim = 0; // frames since the last flap: picks the wing frame

    zupo() { depth = depth::body; }
    void create(world& w) override;
    void alarm(world& w, int index) override;
    void press(world& w, double x, double y) override;
    void step(world& w) override;
    void collide(world& w, entity& other) override;
    void outside(world& w) override;
    void end_step(world& w) override;
    void destroy(world& w) override;
    void draw(world& w, canvas& c) override;
    SKY_FIELDS(sobe, cont, p1anim)
};

} // namespace sky
