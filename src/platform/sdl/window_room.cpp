/*
 * Fits windows to a display's usable area, first by size alone and later, for an existing window,
 * with its frame and position counted too. Both steps take the area from SDL and leave the scaling
 * to fit_window().
 */
#include "platform/sdl/window_room.hpp"

#include <algorithm>

namespace sky {

SDL_Rect usable_area(int display) {
    SDL_Rect r{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(display, &r) != 0 || r.w <= 0 || r.h <= 0) return {0, 0, 0, 0};
    return r;
}

window_size size_for_display(window_size wanted) {
    const SDL_Rect r = usable_area(0);
    return fit_window(wanted, {r.w, r.h});
}

bool keep_on_display(SDL_Window* window) {
    if (SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)) return false;
    // SDL answers a negative index on failure; display 0 stands in then.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window));
    const SDL_Rect r = usable_area(display);
    if (r.w <= 0) return false;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0)
        top = left = bottom = right = 0; // no frame SDL knows of
    window_size now;
    SDL_GetWindowSize(window, &now.width, &now.height);
    // SDL's window size leaves out the frame, so the frame comes off the area first: 1920 x 1040
    // with a 30 pixel title bar leaves 1920 x 1010.
    const window_size room{r.w - left - right, r.h - top - bottom};
    const window_size fit = fit_window(now, room);
    int x = 0, y = 0;
    SDL_GetWindowPosition(window, &x, &y);
    const bool inside = x - left >= r.x && y - top >= r.y && x + now.width + right <= r.x + r.w &&
                        y + now.height + bottom <= r.y + r.h;
    // A window of a fitting size that sticks out past an edge is still moved, without being
    // resized.
    if (fit == now && inside) return false;
    if (!(fit == now)) SDL_SetWindowSize(window, fit.width, fit.height);
    // Centred in the usable area, frame and all.
    SDL_SetWindowPosition(window, r.x + left + (room.width - fit.width) / 2,
                          r.y + top + (room.height - fit.height) / 2);
    return true;
}

} // namespace sky
