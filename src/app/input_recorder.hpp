#pragma once
// The other way from the input player: each frame's input state, as the
// script events that bring the state the script player last left to it.
// Played back through input_player, they give the frame the same points,
// positions, edges, keys and controller buttons the game saw.
//
//   input_recorder rec;
//   for each frame f: out << lines of rec.frame(f, w.input()); (before its step)
//
// Another kind of input the game reads gets its verb in the script and its
// compare here.
#include <cstdint>
#include <vector>

#include "app/input_script.hpp"
#include "platform/runtime/input.hpp"

namespace sky {

class input_recorder {
  public:
    // The events for frame `f` (frames in order, from 0), given the state
    // the frame is about to see.
    std::vector<input_event> frame(std::int64_t f, const input_state& now);

  private:
    input_state last_; // what the script player holds after the last frame
};

// Whether the parts of two states a frame reads are the same.
bool same_input(const input_state& a, const input_state& b);

} // namespace sky
