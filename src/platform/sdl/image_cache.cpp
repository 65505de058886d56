#include "platform/sdl/image_cache.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>
#include <utility>

#include "platform/sdl/image_library.hpp"

namespace sky {

namespace {

// At most this many bytes of pictures are on the workers at once: each is a
// whole unpacked surface until it is packed.
constexpr std::size_t in_flight_limit = 16u << 20;

} // namespace

image_cache::image_cache(SDL_Renderer* renderer, std::filesystem::path images_dir)
    : renderer_(nullptr), dir_(std::move(images_dir)),
      workers_(&image_cache::rasterise,
               {.threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u),
                .in_flight_bytes = in_flight_limit}) {
    if (renderer) use_renderer(renderer);
}

image_cache::~image_cache() = default;

void image_cache::use_renderer(SDL_Renderer* renderer) {
    renderer_ = renderer;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        max_width_ = info.max_texture_width;
        max_height_ = info.max_texture_height;
        software_ = info.name && std::string_view(info.name) == "software";
    }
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

void image_cache::queue(job j) {
    pending_[std::string(j.sprite->name)] = j.scale;
    workers_.queue(std::move(j));
}

void image_cache::take_done(bool wait) {
    for (job& j : workers_.take_all_done(wait))
        keep(j);
}

void image_cache::wait_for(std::string_view name) {
    for (auto p = pending_.find(name); p != pending_.end(); p = pending_.find(name)) {
        const double scale = p->second;
        auto is_it = [&](const job& j) { return j.sprite->name == name && j.scale == scale; };
        if (auto queued = workers_.take_queued(is_it)) {
            // Not started: rasterised here rather than behind the others.
            rasterise(*queued);
            keep(*queued);
            continue;
        }
        std::optional<job> done = workers_.take_done(is_it);
        if (done) keep(*done);
        take_done(false);
        // Neither queued, on a worker nor done: the cache is closing.
        if (auto gone = pending_.find(name); !done && gone != pending_.end()) pending_.erase(gone);
    }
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
