#pragma once
// The renderer a window draws with. SDL's first choice is its GL renderer;
// where the GL driver is itself a software rasteriser, SDL's software
// renderer (with the canvas's culling of hidden parts) costs less CPU for
// the same frame, so that one is taken instead. A renderer named in
// SDL_RENDER_DRIVER is always honoured.
#include <string_view>

#include "platform/sdl/sdl_handles.hpp"

namespace sky {

// True when a GL_RENDERER string names one of Mesa's software rasterisers.
bool is_software_rasteriser(std::string_view gl_renderer);

// SDL's own software renderer (on a window or a surface).
bool is_software(SDL_Renderer* renderer);

// The renderer for `window`, or nullptr (SDL_GetError() says why).
renderer_ptr make_window_renderer(SDL_Window* window);

} // namespace sky
