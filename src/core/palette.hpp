#pragma once
// The character's palettes, by number: 0 the plain white one, then red, green,
// yellow and blue. Every drawing of the character picks its images by it.
#include <cmath>
#include <cstddef>

namespace sky {

inline constexpr std::size_t palette_count = 5;

// The palette a game value (`cor`, `corp2`) picks: rounded, and held to the
// palettes there are.
inline std::size_t palette_slot(double cor) {
    const double c = std::round(cor);
    return c < 0 ? 0 : c > palette_count - 1 ? palette_count - 1 : static_cast<std::size_t>(c);
}

} // namespace sky
