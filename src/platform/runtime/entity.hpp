#pragma once
// An entity: one instance of a kind. A kind derives from `entity`, names
// itself with `static constexpr std::string_view kind_name`, and overrides the
// reactions it has. When each reaction runs is written beside it; the frame
// order itself is in world.hpp.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

#include "platform/runtime/fields.hpp"
#include "platform/runtime/input.hpp"
#include "platform/runtime/sprite.hpp"

namespace sky {

class world;
class canvas;
class entity;

inline constexpr int every_view = -1;

// Which reactions a kind has of its own: the frame skips the others (most
// kinds have only a few). Alarms count down whether a kind reacts or not.
struct reaction_set {
    bool begin_step = true, input = true, step = true, outside = true, end_step = true;
    bool draw = true; // false: the default draw, only the image
};

struct kind_info {
    std::string_view name;
    // The one view the kind draws in, or every_view. A kind names its own
    // with `static constexpr int own_view = 1;`; the draw skips the others.
    int own_view = every_view;
    reaction_set reacts{};
    // True for a kind that reads screen pixels (only ever from a touch
    // reaction), or makes one that can read in the frame it is made
    // (`static constexpr bool may_read_pixels = true;`): only while one lives
    // is a headless frame's picture kept.
    bool may_read_pixels = false;
};

namespace detail {
template <class M> struct member_class;
template <class C, class F> struct member_class<F C::*> { using type = C; };
// True unless the reaction named by the member pointer is entity's own.
template <class M>
constexpr bool own_reaction = !std::is_same_v<typename member_class<M>::type, entity>;
} // namespace detail

// Kind names are lower-case letters, digits and underscores: tools read them
// from the trace as they are.
constexpr bool plain_name(std::string_view s) {
    if (s.empty()) return false;
    for (const char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

// The identity of a kind; one per C++ type.
template <class T> const kind_info& kind_of() {
    static_assert(plain_name(T::kind_name),
                  "a kind_name is lower-case letters, digits and underscores, like zupo_morreu");
    static const kind_info info = [] {
        using detail::own_reaction;
        kind_info k{T::kind_name};
        if constexpr (requires { T::own_view; }) {
            static_assert(T::own_view >= every_view && T::own_view <= 1,
                          "own_view is -1 (every_view), 0 (player one's half) or 1 (player "
                          "two's half); a kind that draws in every view leaves it out");
            k.own_view = T::own_view;
        }
        if constexpr (requires { T::may_read_pixels; }) k.may_read_pixels = T::may_read_pixels;
        k.reacts.begin_step = own_reaction<decltype(&T::begin_step)>;
        k.reacts.input =
            own_reaction<decltype(&T::press_image)> || own_reaction<decltype(&T::press)> ||
            own_reaction<decltype(&T::held)> || own_reaction<decltype(&T::key_press)> ||
            own_reaction<decltype(&T::key_held)> || own_reaction<decltype(&T::button_press)>;
        k.reacts.step = own_reaction<decltype(&T::step)>;
        k.reacts.outside = own_reaction<decltype(&T::outside)>;
        k.reacts.end_step = own_reaction<decltype(&T::end_step)>;
        k.reacts.draw = own_reaction<decltype(&T::draw)>;
        return k;
    }();
    return info;
}

using kind_list = std::span<const kind_info* const>;

// A list of kinds, in the order given (the collision table's rows).
template <class... T> kind_list kinds() {
    static const kind_info* const list[] = {&kind_of<T>()...};
    return list;
}

inline constexpr int alarm_count = 12;

class entity {
  public:
    entity() { alarms_.fill(-1); }
    virtual ~entity() = default;

    // --- Reactions -------------------------------------------------------
    // Runs inside world::create, before the creator goes on.
    virtual void create(world&) {}
    // Runs inside world::destroy; the entity no longer counts as existing.
    virtual void destroy(world&) {}
    virtual void begin_step(world&) {}
    // Alarm `index` counted down to 0 this frame; it is off again unless the
    // reaction sets it anew.
    virtual void alarm(world&, int /*index*/) {}
    // Presses: every touch point that went down this frame is a press of its
    // own (the left button is touch point 0), so two fingers landing in one
    // frame give two calls, in touch-point order, each at that point's
    // position (x, y) in play-area units. All image presses come before all
    // presses anywhere.
    // A point went down on this entity's mask box.
    virtual void press_image(world&, double /*x*/, double /*y*/) {}
    // A point went down anywhere.
    virtual void press(world&, double /*x*/, double /*y*/) {}
    // Once per frame while any touch point is down (also in the frame it went
    // down), at the position of the lowest-numbered point that is down.
    virtual void held(world&, double /*x*/, double /*y*/) {}
    // A key went down this frame / is down (also in the frame it went down).
    virtual void key_press(world&, key) {}
    virtual void key_held(world&, key) {}
    // A game controller's button went down this frame, playing for `player`
    // (0 or 1); after the keys. The same press has reached press() and
    // held() already, as a tap at the world's pad point.
    virtual void button_press(world&, int /*player*/) {}
    virtual void step(world&) {}
    // Once per frame after the motion update while the image's box lies
    // wholly outside the 480 x 800 play area.
    virtual void outside(world&) {}
    // Once for every overlapping entity of a kind in the kind's row of the
    // world's collision table, in the row's order.
    virtual void collide(world&, entity& /*other*/) {}
    virtual void end_step(world&) {}
    // Once per visible view (only its own view for a kind that has one).
    // Without an override the entity shows its own
    // image at its position and running frame.
    virtual void draw(world&, canvas& c);
    // The program is about to end (the game quits, its window is closed, the
    // system asks it to stop): runs once, inside the first world::quit(), for
    // every live entity in creation order. For what must outlive the run;
    // nothing restarts afterwards.
    // It also runs, any number of times, when the program may be ended
    // without a word (world::save_as_quitting: the page is hidden) and plays
    // on if it is not. The game state is put back afterwards, so a reaction
    // may work its values out there; what it writes to the store stays. It
    // must not create or destroy entities nor count into its own fields.
    virtual void program_end(world&) {}

    // The kind's own fields, by name, for the trace (see SKY_FIELDS).
    virtual void fields(field_sink&) const {}

    // --- Identity --------------------------------------------------------
    const kind_info& kind() const { return *kind_; }
    template <class T> bool is() const { return kind_ == &kind_of<T>(); }
    template <class T> T* as() { return is<T>() ? static_cast<T*>(this) : nullptr; }
    std::int64_t id() const { return id_; }
    bool alive() const { return alive_; }

    // --- Motion ----------------------------------------------------------
    double x = 0, y = 0;
    double hspeed = 0, vspeed = 0;
    double gravity = 0, gravity_direction = 270;
    double friction = 0;
    // Speed and direction (degrees counter-clockwise) at once.
    void set_motion(double direction, double speed);

    // --- Image -----------------------------------------------------------
    const sprite_info* sprite() const { return sprite_; }
    void set_sprite(const sprite_info* s);
    double image_index = 0;
    double image_speed = 0; // frames per game frame; set from the sprite table
    double image_xscale = 1, image_yscale = 1;
    double image_angle = 0;
    double image_alpha = 1;
    bool visible = true;
    // Draw order: higher depth draws first (further back); ties keep creation order.
    double depth = 0;

    // Collision box in play-area units, or nothing when the image has no mask.
    std::optional<box> bbox() const;
    // The whole image's box, for leaving the play area.
    std::optional<box> image_box() const;

    // --- Alarms ----------------------------------------------------------
    // Counts down from the next frame's alarm phase: set to 2 in frame S, it
    // fires in frame S + 2. A value below 1 turns the alarm off.
    void set_alarm(int index, double frames);
    double alarm_value(int index) const {
        return index < 0 || index >= alarm_count ? -1 : alarms_[static_cast<std::size_t>(index)];
    }

  private:
    friend class world;
    const kind_info* kind_ = nullptr;
    const sprite_info* sprite_ = nullptr;
    kind_list collides_{}; // the kind's row of the collision table
    std::int64_t id_ = 0;
    bool alive_ = true;
    std::array<double, alarm_count> alarms_{}; // -1 off
    std::array<std::int64_t, alarm_count> alarm_set_frame_{};
    std::uint16_t alarms_on_ = 0; // bit i: alarm i is counting, so idle entities cost nothing
    const std::int64_t* clock_ = nullptr; // the world's frame number, for alarms set in it
};

} // namespace sky
