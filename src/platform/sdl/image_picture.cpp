// What a rasterised picture is: its pixels in the renderers' order, sealed
// when it fills its box, and whether it is blank, opaque or drawn in row
// bands; then packed.
#include "platform/sdl/image_cache.hpp"

#include <algorithm>

#include "platform/sdl/image_library.hpp"
#include "platform/sdl/pixel_runs.hpp"

namespace sky {

namespace {

// The surface's pixels as 32-bit words, alpha in the top byte, red next:
// the renderers' own order of channels, so copies need no swizzling, which
// in software is most of a copy's cost. The rasteriser's RGBA bytes are
// turned in place, rows packed edge to edge; any other surface is
// converted first. False when that cannot be had.
bool to_argb(surface_ptr& s) {
    const Uint32 format = s->format->format;
    if ((format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_ABGR8888) ||
        SDL_MUSTLOCK(s.get()) || s->pitch != s->w * 4) {
        s.reset(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (!s || SDL_MUSTLOCK(s.get()) || s->pitch != s->w * 4) return false;
        return true;
    }
    if (format == SDL_PIXELFORMAT_ARGB8888) return true;
    auto* px = static_cast<Uint32*>(s->pixels);
    const std::size_t n = static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h);
    for (std::size_t i = 0; i < n; ++i) {
        const Uint32 v = px[i];
        px[i] = (v & 0xff00ff00u) | ((v & 0xffu) << 16) | ((v >> 16) & 0xffu);
    }
    return true;
}

// A drawing that fills its whole box (a backdrop, a floor tile) comes out
// with a half-covered last column and row, where its edge falls between
// pixels. Laid edge to edge, those would show as faint seams, so such a
// picture is made fully opaque: it can then also be copied without blending,
// which in software costs a fraction of a blended copy. True when it is.
bool seal_if_opaque(std::span<std::uint32_t> px, int w, int h) {
    if (w <= 0 || h <= 0) return false;
    for (int y = 0; y + 1 < h; ++y)
        for (int x = 0; x + 1 < w; ++x)
            if ((px[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                    static_cast<std::size_t>(x)] >>
                 24) != 0xff)
                return false;
    for (std::uint32_t& v : px)
        v |= 0xff000000u;
    return true;
}

} // namespace

void image_cache::rasterise(job& j) {
    SDL_RWops* rw = SDL_RWFromConstMem(j.svg.data(), static_cast<int>(j.svg.size()));
    // prepare() found the library loaded.
    surface_ptr surface(image_library()->load_sized_svg(rw, j.width, j.height));
    SDL_RWclose(rw);
    if (!surface || !to_argb(surface)) return;
    // The rasteriser keeps the drawing's shape: take the size it made.
    j.done.width = surface->w;
    j.done.height = surface->h;
    const std::span<std::uint32_t> px(static_cast<std::uint32_t*>(surface->pixels),
                                      static_cast<std::size_t>(surface->w) *
                                          static_cast<std::size_t>(surface->h));
    j.done.opaque = seal_if_opaque(px, j.done.width, j.done.height);
    j.done.blank = std::ranges::all_of(px, [](std::uint32_t v) { return (v >> 24) == 0; });
    if (!j.done.opaque && !j.done.blank)
        j.done.bands = find_row_bands(px, j.done.width, j.done.height);
    j.done.packed = pack_runs(px);
    j.done.scale = j.scale;
    j.ok = true;
}

} // namespace sky
