#include "platform/sdl/image_cache.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <thread>
#include <utility>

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

image_cache::~image_cache() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        todo_.clear();
    }
    work_ready_.notify_all();
    for (auto& t : workers_)
        t.join();
}

bool image_cache::prepare(const sprite_info& sprite, double scale, job& out) {
    out.sprite = &sprite;
    out.scale = scale;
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

image_texture* image_cache::finish(job& j) {
    const std::string name(j.sprite->name);
    auto p = pending_.find(name);
    if (p != pending_.end() && p->second == j.scale) pending_.erase(p);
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
    t.scale = j.scale;
    t.frames = std::max(j.sprite->frames, 1);
    // The rasteriser keeps the drawing's shape: take the size it made.
    t.texture_width = j.surface->w;
    t.height = j.surface->h;
    t.opaque = j.opaque;
    // The texture holds the pixels now; the picture goes at once.
    j.surface.reset();
    return &t;
}

void image_cache::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        work_ready_.wait(lock, [this] { return stopping_ || !todo_.empty(); });
        if (stopping_) return;
        job j = std::move(todo_.front());
        todo_.pop_front();
        lock.unlock();
        rasterise(j);
        lock.lock();
        done_.push_back(std::move(j));
        --outstanding_;
        job_done_.notify_all();
    }
}

void image_cache::queue(job j) {
    pending_[std::string(j.sprite->name)] = j.scale;
    {
        std::lock_guard lock(mutex_);
        if (workers_.empty()) {
            const unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
            for (unsigned i = 0; i < n; ++i)
                workers_.emplace_back([this] { work(); });
        }
        ++outstanding_;
        todo_.push_back(std::move(j));
    }
    work_ready_.notify_one();
}

std::vector<image_cache::job> image_cache::take_done(bool wait) {
    std::unique_lock lock(mutex_);
    if (wait) job_done_.wait(lock, [this] { return outstanding_ == 0 || !done_.empty(); });
    return std::exchange(done_, {});
}

void image_cache::collect() {
    // A big texture takes milliseconds to make: a frame makes them for about
    // 5 ms and leaves the rest to the next, so it keeps its slot.
    const Uint64 start = SDL_GetPerformanceCounter();
    const Uint64 budget = SDL_GetPerformanceFrequency() / 200;
    std::vector<job> done = take_done(false);
    std::size_t i = 0;
    for (; i < done.size(); ++i) {
        if (i > 0 && SDL_GetPerformanceCounter() - start > budget) break;
        finish(done[i]);
    }
    if (i == done.size()) return;
    std::lock_guard lock(mutex_);
    done_.insert(done_.begin(), std::make_move_iterator(done.begin() + static_cast<long>(i)),
                 std::make_move_iterator(done.end()));
}

image_texture* image_cache::get(const sprite_info& sprite, double scale) {
    const std::string name(sprite.name);
    auto it = images_.find(name);
    if (it != images_.end() && it->second.scale == scale) return &it->second;
    if (failed_.contains(name)) return nullptr;
    const bool held = it != images_.end();
    auto p = pending_.find(name);
    if (p == pending_.end() || p->second != scale) {
        job j;
        if (!prepare(sprite, scale, j)) return nullptr;
        if (!held) {
            // Nothing to show meanwhile: this frame waits for this one picture.
            rasterise(j);
            return finish(j);
        }
        queue(std::move(j));
    }
    return held ? &it->second : nullptr;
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
    // The biggest first, so the last to finish is a small one.
    std::ranges::stable_sort(jobs, [](const job& a, const job& b) {
        return static_cast<long long>(a.width) * a.height >
               static_cast<long long>(b.width) * b.height;
    });
    for (job& j : jobs)
        queue(std::move(j));
    bool ok = true;
    for (;;) {
        std::vector<job> done = take_done(true);
        if (done.empty()) break;
        for (job& j : done)
            ok = finish(j) && ok;
    }
    return ok;
}

} // namespace sky
