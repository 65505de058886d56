// Textures made from the packed pictures on the frame that first draws
// them, remade after a change of scale, let go when not drawn lately.
#include "platform/sdl/image_cache.hpp"

#include <algorithm>

#include "platform/sdl/pixel_runs.hpp"

namespace sky {

namespace {

// Rows unpacked at a time on their way into a texture.
constexpr std::size_t band_pixels = 64u << 10;

} // namespace

bool image_cache::make_texture(entry& e) {
    const picture& p = e.latest;
    const std::string name(e.sprite->name);
    if ((max_width_ > 0 && p.width > max_width_) || (max_height_ > 0 && p.height > max_height_)) {
        // Rasterised before the renderer's limit was known: again, within it.
        job j;
        if (!prepare(*e.sprite, p.scale, j)) return false;
        rasterise(j);
        pending_[name] = j.scale;
        keep(j);
        auto it = images_.find(name);
        return it != images_.end() && make_texture(it->second);
    }
    texture_ptr texture;
    if (!p.blank)
        texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_STATIC, p.width, p.height));
    texture_ptr unblended;
    if (texture && software_ && !p.bands.empty())
        unblended.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_STATIC, p.width, p.height));
    bool ok = p.blank || texture != nullptr;
    if (texture) {
        // Unpacked a band of rows at a time: no whole picture is ever held.
        const std::size_t w = static_cast<std::size_t>(p.width);
        const int rows = static_cast<int>(std::max<std::size_t>(1, band_pixels / w));
        band_.resize(w * static_cast<std::size_t>(rows));
        run_reader reader(p.packed);
        for (int y = 0; ok && y < p.height; y += rows) {
            const int n = std::min(rows, p.height - y);
            const std::span<std::uint32_t> band(band_.data(), w * static_cast<std::size_t>(n));
            const SDL_Rect r{0, y, p.width, n};
            ok = reader.read(band) &&
                 SDL_UpdateTexture(texture.get(), &r, band.data(), p.width * 4) == 0;
            if (ok && unblended)
                ok = SDL_UpdateTexture(unblended.get(), &r, band.data(), p.width * 4) == 0;
        }
    }
    if (!ok) {
        fail(name,
             "cannot load the image " + (dir_ / (name + ".svg")).string() + ": " + SDL_GetError());
        return false;
    }
    if (texture) {
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    }
    if (unblended) SDL_SetTextureBlendMode(unblended.get(), SDL_BLENDMODE_NONE);
    tell(e);
    e.shown.texture = std::move(texture);
    e.shown.unblended = std::move(unblended);
    e.remake = false;
    return true;
}

void image_cache::tell(entry& e) {
    const picture& p = e.latest;
    image_texture& t = e.shown;
    t.texture.reset();
    t.unblended.reset();
    t.scale = p.scale;
    t.frames = std::max(e.sprite->frames, 1);
    t.texture_width = p.width;
    t.height = p.height;
    t.opaque = p.opaque;
    t.blank = p.blank;
    t.bands = p.bands;
}

void image_cache::collect() {
    ++frame_;
    retired_.clear();
    take_done(false);
    // A big texture takes milliseconds to make: a frame remakes them for
    // about 5 ms and leaves the rest to the next, so it keeps its slot.
    const Uint64 start = SDL_GetPerformanceCounter();
    const Uint64 budget = SDL_GetPerformanceFrequency() / 200;
    bool first = true;
    for (auto& [name, e] : images_) {
        if (e.shown.made() && frame_ - e.drawn > keep_frames) {
            // Made again from the packed picture when it is next drawn.
            e.shown = image_texture{};
            e.remake = false;
            continue;
        }
        if (!e.remake) continue;
        if (!first && SDL_GetPerformanceCounter() - start > budget) continue;
        first = false;
        make_texture(e);
    }
}

} // namespace sky
