#pragma once
// Owning handles for SDL objects, so every path out of a function frees them.
#include <memory>

#include <SDL.h>

namespace sky {

struct sdl_deleter {
    void operator()(SDL_Window* p) const { SDL_DestroyWindow(p); }
    void operator()(SDL_Renderer* p) const { SDL_DestroyRenderer(p); }
    void operator()(SDL_Texture* p) const { SDL_DestroyTexture(p); }
    void operator()(SDL_Surface* p) const { SDL_FreeSurface(p); }
};

using window_ptr = std::unique_ptr<SDL_Window, sdl_deleter>;
using renderer_ptr = std::unique_ptr<SDL_Renderer, sdl_deleter>;
using texture_ptr = std::unique_ptr<SDL_Texture, sdl_deleter>;
using surface_ptr = std::unique_ptr<SDL_Surface, sdl_deleter>;

} // namespace sky
