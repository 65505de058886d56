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

// The GL driver's own name for itself, with the renderer's context current;
// empty for a renderer that is not GL.
std::string gl_renderer_string(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) != 0 || !info.name) return {};
    if (std::string_view(info.name).substr(0, 6) != "opengl") return {};
    using get_string = const unsigned char* (*)(unsigned);
    const auto get = reinterpret_cast<get_string>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* s = get ? get(gl_renderer_name) : nullptr;
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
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
    renderer_ptr r(
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
    if (!r) r.reset(SDL_CreateRenderer(window, -1, 0));
    if (!r) return r;
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (asked && *asked) return r;
    if (!is_software_rasteriser(gl_renderer_string(r.get()))) return r;
    r.reset();
    // The window's own pixels, never a texture of another GL renderer.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    r.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
    if (!r)
        r.reset(
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
    return r;
}

} // namespace sky
