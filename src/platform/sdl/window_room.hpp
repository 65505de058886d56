#pragma once
// Keeps a new window within the desktop's usable area (the display less its
// panels and docks, and less the window's own frame where SDL can tell it):
// one that does not fit is made smaller in the same shape and centred there.
#include <SDL.h>

#include "platform/window/window_fit.hpp"

namespace sky {

// The usable area of display `display`; empty when SDL cannot tell.
SDL_Rect usable_area(int display);

// `wanted` scaled down to fit the usable area of display 0, frame unknown:
// the size to create a window at.
window_size size_for_display(window_size wanted);

// Once the window is shown and its frame may be known: shrinks and centres
// it when it and its frame do not fit its display's usable area. True when
// it was changed.
bool keep_on_display(SDL_Window* window);

} // namespace sky
