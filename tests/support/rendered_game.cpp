/*
 * Draws a harness's game on an offscreen surface and reads the pixels back. The constructor opens
 * the surface, hands its canvas to the world and loads the images; if either opening or loading
 * fails, no platform is kept, so check ready() before calling grab() or unit().
 */
#include "support/rendered_game.hpp"

#include <SDL.h>

#include "platform/sdl/sdl_fixture.hpp"

namespace sky::test {

rendered_game::rendered_game(int width, int height, std::uint64_t seed,
                             std::map<std::string, double> save1)
    : h(seed, std::move(save1)) {
    platform_ = open_offscreen(width, height, SKYZUPO_ASSET_DIR);
    if (!platform_) {
        error = "the offscreen picture could not be opened";
        return;
    }
    h.host().set_canvas_backend(platform_->canvas());
    if (!platform_->load_images(h.w().sprites(), error)) platform_.reset();
}

picture rendered_game::grab() {
    picture pic;
    SDL_Renderer* r = platform_->renderer();
    // Carries out the queued draw calls before the pixels are read.
    SDL_RenderFlush(r);
    if (SDL_GetRendererOutputSize(r, &pic.width, &pic.height) != 0) return pic;
    std::vector<Uint32> raw(static_cast<std::size_t>(pic.width) *
                            static_cast<std::size_t>(pic.height));
    if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, raw.data(), pic.width * 4) !=
        0) {
        pic.width = pic.height = 0;
        return pic;
    }
    pic.pixels.reserve(raw.size());
    // Each value is packed as alpha, red, green, blue from the top byte down: 0xFF0AFA1E becomes
    // 10, 250, 30, and the alpha is dropped.
    for (Uint32 v : raw)
        pic.pixels.push_back({static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
                              static_cast<std::uint8_t>(v)});
    return pic;
}

rgb rendered_game::unit(const picture& pic, double x, double y) const {
    const point p = layout().to_pixels({x + 0.5, y + 0.5});
    return pic.at(static_cast<int>(p.x), static_cast<int>(p.y));
}

} // namespace sky::test
