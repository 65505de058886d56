#pragma once
// The longest run there can be: a billion frames, over a year at 30 frames a
// second and hours even for a headless run, and far below where a frame
// number plus a few could overflow. Frame numbers past it, on the command
// line or in an input script, are bad input.
#include <cstdint>
#include <optional>
#include <string_view>

namespace sky {

inline constexpr std::int64_t max_frames = 1'000'000'000;

// A frame number as the command line and input scripts write it: decimal
// digits only (no sign, so no "-0" or "+5"), 0 to max_frames.
inline std::optional<std::int64_t> frame_number(std::string_view s) {
    if (s.empty() || s.size() > 10) return std::nullopt;
    std::int64_t n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (n > max_frames) return std::nullopt;
    return n;
}

} // namespace sky
