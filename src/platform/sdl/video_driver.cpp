/*
 * Decides whether the driver in use draws nowhere and is missing from the comma-separated list of
 * drivers the player asked for.
 */
#include "platform/sdl/video_driver.hpp"

#include <algorithm>
#include <cctype>

namespace sky {

namespace {

// SDL matches driver names without regard to case.
bool same_name(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

bool names(std::string_view list, std::string_view name) {
    while (!list.empty()) {
        // Without a comma left, npos makes substr take the whole rest, so the last entry is still
        // compared before the loop ends: "x11,dummy" is tried as "x11", then as "dummy".
        const std::size_t comma = list.find(',');
        if (same_name(list.substr(0, comma), name)) return true;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return false;
}

} // namespace

bool is_unrequested_fallback(std::string_view current, std::string_view requested) {
    const bool draws_nowhere = same_name(current, "offscreen") || same_name(current, "dummy");
    return draws_nowhere && !names(requested, current);
}

} // namespace sky
