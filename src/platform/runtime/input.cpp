/*
 * Converts keys to names and back, and updates input_state between and during frames. end_frame()
 * wipes only the edges, so holds last into the next frame.
 */
#include "platform/runtime/input.hpp"

namespace sky {

std::optional<key> key_from_name(std::string_view name) {
    // Relies on the letters coming first in `key`, in alphabetical order: 'C' - 'A' is 2, key::c.
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
        return static_cast<key>(name[0] - 'A');
    if (name == "SPACE") return key::space;
    if (name == "BACKSPACE") return key::backspace;
    return std::nullopt;
}

std::string_view key_name(key k) {
    static constexpr std::string_view letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const int i = static_cast<int>(k);
    if (i < 26) return letters.substr(static_cast<std::size_t>(i), 1);
    if (k == key::space) return "SPACE";
    if (k == key::backspace) return "BACKSPACE";
    return "?";
}

void input_state::end_frame() {
    for (auto& t : touch)
        t.pressed = t.released = false;
    key_pressed.fill(false);
    for (auto& p : pad)
        p.pressed = false;
}

bool input_state::hold_key(key k, std::uint8_t holder, bool down) {
    const auto i = static_cast<std::size_t>(k);
    std::uint8_t& by = key_holders[i];
    const bool was = (by & holder) != 0;
    if (was == down) return false;
    by = static_cast<std::uint8_t>(down ? by | holder : by & ~holder);
    // With both devices holding, `by` is 3; the keyboard letting go leaves 2, so the key stays
    // held.
    key_held[i] = by != 0;
    return down;
}

} // namespace sky
