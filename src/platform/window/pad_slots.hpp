#pragma once
// Game controllers into the game's input state, the same on every windowed
// backend. Controllers count in the order they were plugged in: the first
// plays for player one, the second for player two, and any further one is
// not heard. Each face button (A, B, X, Y) and shoulder of a controller is
// its player's button; a lone controller lends its right shoulder to player
// two. Start is Space and Back is Backspace, as the keyboard's, held beside
// the keyboard's own hold (input_state::key_holders). The D-pad, the sticks
// and the triggers play no part.
//
// A controller that goes lets go of what it held; when the first one goes,
// the second becomes the first. A button that changes player that way (or
// when a second controller comes) holds for its new player but is no new
// press. A key is never held without a press: Start or Back down on a
// controller that was not heard when it went down holds nothing until it
// is pressed again.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/runtime/input.hpp"

namespace sky {

enum class pad_button : std::uint8_t { a, b, x, y, left_shoulder, right_shoulder, start, back };

class pad_slots {
  public:
    // For an event-driven backend. connect() of a known controller and
    // events of an unknown one do nothing.
    void connect(std::int64_t id, input_state& in);
    void disconnect(std::int64_t id, input_state& in);
    void button(std::int64_t id, pad_button b, bool down, input_state& in);

    // For a polling backend: the buttons a controller has down now, one bit
    // per pad_button; an unknown controller is connected first.
    void set_buttons(std::int64_t id, std::uint32_t down, input_state& in);
    // Every controller whose id is not among `ids` has gone.
    void keep_only(std::span<const std::int64_t> ids, input_state& in);

    // Lets go of every button, as when the window loses the focus and the
    // matching releases would never arrive; the controllers stay.
    void release_all(input_state& in);
    int connected() const { return static_cast<int>(pads_.size()); }

  private:
    struct pad {
        std::int64_t id;
        std::uint32_t down = 0;
        std::uint32_t keys = 0; // Start and Back that hold their keys
    };
    // The player a button of the controller in `slot` plays for, or -1.
    int player_of(std::size_t slot, pad_button b) const;
    pad* find(std::int64_t id);
    // The players' holds and the keys Start and Back hold, from what is down.
    void update(input_state& in);

    std::vector<pad> pads_;
};

} // namespace sky
