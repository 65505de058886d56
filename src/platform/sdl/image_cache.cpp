#include "platform/sdl/image_cache.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <thread>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef __linux__
#include <sys/resource.h>
#endif

#include "platform/sdl/image_library.hpp"
#include "platform/sdl/pixel_runs.hpp"

namespace sky {

namespace {

// At most this many bytes of pictures are on the workers at once: each is a
// whole unpacked surface until it is packed.
constexpr std::size_t in_flight_limit = 16u << 20;

// Rows unpacked at a time on their way into a texture.
constexpr std::size_t band_pixels = 64u << 10;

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

image_cache::image_cache(SDL_Renderer* renderer, std::filesystem::path images_dir)
    : renderer_(nullptr), dir_(std::move(images_dir)) {
    if (renderer) use_renderer(renderer);
}

void image_cache::use_renderer(SDL_Renderer* renderer) {
    renderer_ = renderer;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        max_width_ = info.max_texture_width;
        max_height_ = info.max_texture_height;
        software_ = info.name && std::string_view(info.name) == "software";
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

void image_cache::fail(const std::string& name, const std::string& why) {
    if (error_.empty()) error_ = why;
    failed_[name] = true;
    if (auto it = images_.find(name); it != images_.end()) {
        // Its texture may be queued in this frame's draws already.
        if (it->second.shown.texture) retired_.push_back(std::move(it->second.shown));
        images_.erase(it);
    }
}

bool image_cache::prepare(const sprite_info& sprite, double scale, job& out) {
    if (!image_library()) {
        fail(std::string(sprite.name), std::string("cannot load SDL_image: ") + SDL_GetError());
        return false;
    }
    out.sprite = &sprite;
    out.scale = scale;
    const std::filesystem::path file = dir_ / (std::string(sprite.name) + ".svg");
    std::ifstream in(file, std::ios::binary);
    out.svg.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) out.svg.clear();
    if (out.svg.empty()) {
        fail(std::string(sprite.name),
             (std::filesystem::exists(file) ? "cannot read the image " : "missing image ") +
                 file.string());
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

// Takes a finished picture in, unless a newer scale was asked meanwhile.
void image_cache::keep(job& j) {
    const std::string name(j.sprite->name);
    auto p = pending_.find(name);
    if (p == pending_.end() || p->second != j.scale) return;
    pending_.erase(p);
    if (!j.ok) {
        fail(name, "cannot load the image " + (dir_ / (name + ".svg")).string());
        return;
    }
    entry& e = images_[name];
    e.sprite = j.sprite;
    e.latest = std::move(j.done);
    // A texture on screen is redone from the new picture in collect().
    e.remake = e.shown.made();
}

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

void image_cache::work() {
#ifdef __linux__
    // Below the frame's thread, on a busy machine too: a picture it waits
    // for is taken off the queue and rasterised by the frame itself.
    setpriority(PRIO_PROCESS, 0, 10);
#endif
    std::unique_lock lock(mutex_);
    for (;;) {
        // The first queued job that fits beside those on the other workers.
        auto next = todo_.end();
        work_ready_.wait(lock, [&] {
            if (stopping_) return true;
            next = std::ranges::find_if(todo_, [&](const job& j) {
                return in_flight_ == 0 || in_flight_ + j.bytes() <= in_flight_limit;
            });
            return next != todo_.end();
        });
        if (stopping_) return;
        job j = std::move(*next);
        todo_.erase(next);
        const std::string name(j.sprite->name);
        in_flight_ += j.bytes();
        lock.unlock();
        rasterise(j);
        lock.lock();
        in_flight_ -= j.bytes();
        done_.push_back(std::move(j));
        const bool last = --outstanding_ == 0;
        job_done_.notify_all();
        work_ready_.notify_all();
#ifdef __GLIBC__
        if (last) {
            // The whole pictures went back to the workers' own heaps, which
            // keep them: hand that memory back before the textures are made.
            lock.unlock();
            malloc_trim(0);
            lock.lock();
        }
#endif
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

void image_cache::take_done(bool wait) {
    std::vector<job> done;
    {
        std::unique_lock lock(mutex_);
        if (wait) job_done_.wait(lock, [this] { return outstanding_ == 0; });
        done = std::exchange(done_, {});
    }
    for (job& j : done)
        keep(j);
}

void image_cache::wait_for(std::string_view name) {
    for (auto p = pending_.find(name); p != pending_.end(); p = pending_.find(name)) {
        const double scale = p->second;
        auto is_it = [&](const job& j) { return j.sprite->name == name && j.scale == scale; };
        std::unique_lock lock(mutex_);
        auto queued = std::ranges::find_if(todo_, is_it);
        if (queued != todo_.end()) {
            // Not started: rasterised here rather than behind the others.
            job j = std::move(*queued);
            todo_.erase(queued);
            --outstanding_;
            lock.unlock();
            rasterise(j);
            keep(j);
            continue;
        }
        job_done_.wait(lock,
                       [&] { return outstanding_ == 0 || std::ranges::any_of(done_, is_it); });
        const bool lost = outstanding_ == 0 && !std::ranges::any_of(done_, is_it);
        lock.unlock();
        take_done(false);
        if (lost) { // the cache is closing
            if (auto gone = pending_.find(name); gone != pending_.end()) pending_.erase(gone);
        }
    }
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

image_texture* image_cache::get(const sprite_info& sprite, double scale) {
    return find(sprite, scale, true);
}

image_texture* image_cache::describe(const sprite_info& sprite, double scale) {
    return find(sprite, scale, false);
}

bool image_cache::ready(entry& e, bool make) {
    if (make) return make_texture(e);
    if (e.shown.scale != e.latest.scale) tell(e); // else told already
    return true;
}

image_texture* image_cache::find(const sprite_info& sprite, double scale, bool make) {
    const std::string_view name = sprite.name;
    if (failed_.contains(name)) return nullptr;
    auto it = images_.find(name);
    if (it != images_.end()) {
        entry& e = it->second;
        e.drawn = frame_;
        if (e.shown.made() && e.shown.scale == scale) return &e.shown;
        if (!e.shown.made() && e.latest.scale == scale) return ready(e, make) ? &e.shown : nullptr;
    }
    auto p = pending_.find(name);
    if (p == pending_.end() || p->second != scale) {
        job j;
        if (!prepare(sprite, scale, j)) return nullptr;
        queue(std::move(j));
    }
    it = images_.find(name);
    if (it != images_.end()) {
        // Shown as it is, at its old scale, until the new picture is in.
        entry& e = it->second;
        if (e.shown.made()) return &e.shown;
        if (e.latest.scale > 0) return ready(e, make) ? &e.shown : nullptr;
    }
    // Nothing to show meanwhile: this frame waits for this one picture.
    wait_for(name);
    it = images_.find(name);
    if (it == images_.end() || it->second.latest.scale == 0) return nullptr;
    it->second.drawn = frame_;
    return ready(it->second, make) ? &it->second.shown : nullptr;
}

bool image_cache::start(std::span<const sprite_info> sprites, double scale) {
    std::vector<job> jobs;
    for (const sprite_info& s : sprites) {
        const std::string_view name = s.name;
        auto it = images_.find(name);
        if (it != images_.end() && it->second.latest.scale == scale) continue;
        auto p = pending_.find(name);
        if (p != pending_.end() && p->second == scale) continue;
        job j;
        if (!prepare(s, scale, j)) return false;
        jobs.push_back(std::move(j));
    }
    // The biggest first, so the last to finish is a small one.
    std::ranges::stable_sort(jobs,
                             [](const job& a, const job& b) { return a.bytes() > b.bytes(); });
    for (job& j : jobs)
        queue(std::move(j));
    return true;
}

bool image_cache::preload(std::span<const sprite_info> sprites, double scale) {
    if (!start(sprites, scale)) return false;
    take_done(true);
    return error_.empty();
}

std::size_t image_cache::texture_bytes() const {
    std::size_t n = 0;
    for (const auto& [name, e] : images_)
        if (e.shown.texture)
            n += static_cast<std::size_t>(e.shown.texture_width) * e.shown.height * 4;
    return n;
}

std::size_t image_cache::packed_bytes() const {
    std::size_t n = 0;
    for (const auto& [name, e] : images_)
        n += e.latest.packed.size() * sizeof(std::uint32_t);
    return n;
}

} // namespace sky
