#pragma once
// The longest run there can be: a billion frames, over a year at 30 frames a
// second and hours even for a headless run, and far below where a frame
// number plus a few could overflow. Frame numbers past it, on the command
// line or in an input script, are bad input.
#include <cstdint>

namespace sky {

inline constexpr std::int64_t max_frames = 1'000'000'000;

} // namespace sky
