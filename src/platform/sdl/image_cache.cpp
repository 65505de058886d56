#include "platform/sdl/image_cache.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <iterator>
#include <thread>

#include <SDL_image.h>

namespace sky {

namespace {
// A drawing that fills its whole box (a backdrop, a floor tile) comes out
// with a half-covered last column and row, where its edge falls between
// pixels. Laid edge to edge, those would show as faint seams, so such a
// picture is made fully opaque: it can then also be copied without blending,
// which in software costs a fraction of a blended copy. True when it is.
bool seal_if_opaque(SDL_Surface* s) {
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(s)) return false;
    auto row = [s](int y) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    };
    for (int y = 0; y + 1 < s->h; ++y)
        for (int x = 0; x + 1 < s->w; ++x)
            if ((row(y)[x] >> 24) != 0xff) return false;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            row(y)[x] |= 0xff000000u;
    return true;
}
} // namespace

image_cache::image_cache(SDL_Renderer* renderer, std::filesystem::path images_dir)
    : renderer_(renderer), dir_(std::move(images_dir)) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        max_width_ = info.max_texture_width;
        max_height_ = info.max_texture_height;
    }
}

bool image_cache::prepare(const sprite_info& sprite, double scale, job& out) {
    out.sprite = &sprite;
    const std::filesystem::path file = dir_ / (std::string(sprite.name) + ".svg");
    std::ifstream in(file, std::ios::binary);
    out.svg.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) out.svg.clear();
    if (out.svg.empty()) {
        if (error_.empty())
            error_ = (std::filesystem::exists(file) ? "cannot read the image " : "missing image ") +
                     file.string();
        failed_[std::string(sprite.name)] = true;
        return false;
    }
    const int frames = std::max(sprite.frames, 1);
    // A tall wall at 4K would pass the GPU's texture limit: rasterise it as
    // large as allowed and let the draw stretch the last bit.
    double s = scale;
    if (max_width_ > 0) s = std::min(s, max_width_ / (sprite.width * frames));
    if (max_height_ > 0) s = std::min(s, max_height_ / sprite.height);
    out.width = std::max(1, static_cast<int>(std::ceil(sprite.width * s - 1e-9))) * frames;
    out.height = std::max(1, static_cast<int>(std::ceil(sprite.height * s - 1e-9)));
    return true;
}

void image_cache::rasterise(job& j) {
    SDL_RWops* rw = SDL_RWFromConstMem(j.svg.data(), static_cast<int>(j.svg.size()));
    j.surface.reset(IMG_LoadSizedSVG_RW(rw, j.width, j.height));
    SDL_RWclose(rw);
    // The renderers' own order of channels: copies need no swizzling then,
    // which in software is most of a copy's cost.
    if (j.surface && j.surface->format->format != SDL_PIXELFORMAT_ARGB8888)
        j.surface.reset(SDL_ConvertSurfaceFormat(j.surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (j.surface) j.opaque = seal_if_opaque(j.surface.get());
}

image_texture* image_cache::finish(job& j, double scale) {
    const std::string name(j.sprite->name);
    const std::filesystem::path file = dir_ / (name + ".svg");
    texture_ptr texture;
    if (j.surface) texture.reset(SDL_CreateTextureFromSurface(renderer_, j.surface.get()));
    if (!texture) {
        if (error_.empty())
            error_ = "cannot load the image " + file.string() + ": " + SDL_GetError();
        failed_[name] = true;
        images_.erase(name);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    image_texture& t = images_[name];
    t.texture = std::move(texture);
    t.scale = scale;
    t.frames = std::max(j.sprite->frames, 1);
    // The rasteriser keeps the drawing's shape: take the size it made.
    t.texture_width = j.surface->w;
    t.height = j.surface->h;
    t.opaque = j.opaque;
    return &t;
}

image_texture* image_cache::get(const sprite_info& sprite, double scale) {
    const std::string name(sprite.name);
    auto it = images_.find(name);
    if (it != images_.end() && it->second.scale == scale) return &it->second;
    if (failed_.contains(name)) return nullptr;
    job j;
    if (!prepare(sprite, scale, j)) return nullptr;
    rasterise(j);
    return finish(j, scale);
}

bool image_cache::preload(std::span<const sprite_info> sprites, double scale) {
    std::vector<job> jobs;
    for (const sprite_info& s : sprites) {
        auto it = images_.find(std::string(s.name));
        if (it != images_.end() && it->second.scale == scale) continue;
        job j;
        if (!prepare(s, scale, j)) return false;
        jobs.push_back(std::move(j));
    }
    // Rasterising touches nothing shared; only the textures need this thread.
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++)
            rasterise(jobs[i]);
    };
    const unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> pool;
    for (unsigned i = 1; i < n; ++i)
        pool.emplace_back(worker);
    worker();
    for (auto& t : pool)
        t.join();
    bool ok = true;
    for (job& j : jobs)
        ok = finish(j, scale) && ok;
    return ok;
}

} // namespace sky
