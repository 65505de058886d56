#pragma once
#include <cstdint>

namespace sky {

struct rgb {
    std::uint8_t r = 255, g = 255, b = 255;
    friend bool operator==(rgb, rgb) = default;
};

inline constexpr rgb white{255, 255, 255};
inline constexpr rgb black{0, 0, 0};
inline constexpr rgb yellow{255, 255, 0};
inline constexpr rgb blue{0, 0, 255};

// The colour from three game values 0..255 (clamped, rounded).
rgb make_rgb(double r, double g, double b);

} // namespace sky
