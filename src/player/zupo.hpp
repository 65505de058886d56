#pragma once
// A player's character while it flies: zupo for player one, zupop2 for
// player two (modes/zupop2.hpp). Player one's hangs still on the title, and
// a press in the start zone starts the game with the first flap; player
// two's flaps only on request (its pad or the X key), never on a press.
#include <array>
#include <string_view>

#include "core/depths.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

inline constexpr std::array<std::string_view, 2> flyer_names{"zupo", "zupop2"};
inline constexpr std::array<std::string_view, 2> wing_counter_names{"p1anim", "p2anim"};

template <int P> struct flyer final : entity {
    static_assert(P == 1 || P == 2, "one flyer per player");
    static constexpr std::string_view kind_name = flyer_names[P - 1];
    static constexpr std::string_view image_name = "zupoanim";
    static constexpr int own_view = P - 1; // its player's half
    // The body drawing's back-layer beat runs on it (start_back_frames).
    static constexpr int back_frame_alarm = 0;

    double sobe = 0; // rising: from a flap until the speed turns downward
    double cont = 0; // back-layer frame, +1 every 2 frames
    double anim = 0; // p1anim / p2anim: frames since the last flap, picks the wing frame

    flyer() { depth = depth::body; }
    void create(world& w) override;
    void alarm(world& w, int index) override;
    void press(world& w, double px, double py) override;
    void step(world& w) override;
    void collide(world& w, entity& other) override;
    void outside(world& w) override;
    void end_step(world& w) override;
    void destroy(world& w) override;
    void draw(world& w, canvas& c) override;
    void fields(field_sink& sink) const override {
        sink.field("sobe", sobe);
        sink.field("cont", cont);
        sink.field(wing_counter_names[P - 1], anim);
    }
};

extern template struct flyer<1>;
extern template struct flyer<2>;

using zupo = flyer<1>;

} // namespace sky
