#pragma once
// Scripted input for headless runs: one event a line, "FRAME VERB ARGS".
// Events scripted for frame F are seen by frame F's input reactions.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/input.hpp"

namespace sky {

struct input_event {
    enum class verb {
        press,
        release,
        move,
        key_down,
        key_up,
        touch_down,
        touch_move,
        touch_up,
        pad_down, // a controller button went down: a press, and held
        pad_up,   // the player's buttons are all up
        pad_hold, // held with no new press: a held button changed hands
    };
    std::int64_t frame = 0;
    verb what = verb::press;
    int touch = 0; // touch point, 0 for the left button
    double x = 0, y = 0;
    key k = key::a;
    int pad = 0; // the controllers' player, from 0 (the script says 1 and 2)
};

struct script_error {
    int line = 0;
    std::string message;
};

// A word of a script as an error message shows it: bytes that would not
// show, or would show as nothing (a NUL, a byte-order mark), as \xNN.
std::string shown_word(std::string_view word);

// A script file's text, up to 16 MiB; on failure "" with the reason in `error`.
std::string read_script_file(const std::filesystem::path& file, std::string& error);

// Parses a whole script. "tap" and "key" expand into their down and up
// events one frame apart. On error returns the first bad line.
struct parsed_script {
    std::vector<input_event> events; // ordered by frame
    std::optional<script_error> error;
};
parsed_script parse_input_script(std::string_view text);

// The script line that reads back as `e`, exactly (positions to the last bit),
// with its line end.
std::string script_line(const input_event& e);

// Applies the events of frames up to `frame` (in order) to the input state.
class input_player {
  public:
    explicit input_player(std::vector<input_event> events);
    void apply(std::int64_t frame, input_state& in);
    // After `apply(frame)`: whether any touch point can be down in frame + 1
    // (one is down now, or the script puts one down then).
    bool touch_down_next(std::int64_t frame, const input_state& in) const;

  private:
    std::vector<input_event> events_;
    std::size_t next_ = 0;
};

} // namespace sky
