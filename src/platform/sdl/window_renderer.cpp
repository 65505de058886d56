#include "platform/sdl/window_renderer.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace sky {

namespace {

constexpr unsigned gl_renderer_name = 0x1F01; // GL_RENDERER

bool contains_word(std::string_view text, std::string_view word) {
    const auto at = std::ranges::search(text, word, [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
    return !at.empty();
}

// The GL driver's own name for itself, read with a context on a hidden
// window of its own: making SDL's GL renderer only to learn it would turn
// the game's window into a GL window and compile the renderer's shaders,
// a good part of a start. Empty where there is no GL. `keep` holds the
// hidden window, and with it the GL library, until the renderer is made.
std::string gl_renderer_string(window_ptr& keep) {
    keep.reset(SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN));
    if (!keep) return {};
    SDL_GLContext context = SDL_GL_CreateContext(keep.get());
    if (!context) return {};
    using get_string = const unsigned char* (*)(unsigned);
    const auto get = reinterpret_cast<get_string>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* s = get ? get(gl_renderer_name) : nullptr;
    std::string name = s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
    SDL_GL_DeleteContext(context);
    return name;
}

} // namespace

bool is_software_rasteriser(std::string_view gl_renderer) {
    // The last is the older swrast driver's own name for itself.
    constexpr std::array<std::string_view, 4> names{"llvmpipe", "softpipe", "swrast",
                                                    "software rasterizer"};
    return std::ranges::any_of(names,
                               [&](std::string_view n) { return contains_word(gl_renderer, n); });
}

bool is_software(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && info.name &&
           std::string_view(info.name) == "software";
}

renderer_ptr make_window_renderer(SDL_Window* window) {
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    window_ptr gl_window;
    if (!(asked && *asked) && is_software_rasteriser(gl_renderer_string(gl_window))) {
        gl_window.reset();
        // The window's own pixels, never a texture of another GL renderer.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        if (renderer_ptr r{SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE)}) return r;
    }
    renderer_ptr r(
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
    if (!r) r.reset(SDL_CreateRenderer(window, -1, 0));
    return r;
}

} // namespace sky
