#pragma once
// Which video drivers count as a display.
#include <string_view>

namespace sky {

// SDL falls back to its offscreen or dummy driver when no real display
// answers. A window there is never seen, and the game would spin unseen at
// full speed, so such a driver only counts when the player named it in
// SDL_VIDEODRIVER (`requested`: SDL's comma-separated list, maybe empty).
bool is_unrequested_fallback(std::string_view current, std::string_view requested);

} // namespace sky
