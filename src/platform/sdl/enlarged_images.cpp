/*
 * Draws SVG pictures at enlarged scales into textures, keeps them by image name and scale, and
 * prepares the next step of a growing image before it is needed. A job carries the file's bytes
 * and the target size from make_job to rasterise, which runs on the ahead_ thread or on the
 * caller's, and then to make_texture, which uses the renderer and so stays with the caller.
 * begin_frame must run once a frame: it moves on the frame number by which textures and jobs are
 * aged and dropped.
 */
#include "platform/sdl/enlarged_images.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string_view>

#include "platform/sdl/image_library.hpp"

namespace sky {

namespace {

// Pictures made ahead and not asked for yet, at most: a padlock that breaks
// while another is shown needs no more.
constexpr std::size_t ready_limit = 4;

} // namespace

enlarged_images::enlarged_images(SDL_Renderer* renderer, std::filesystem::path images_dir)
    : renderer_(renderer), dir_(std::move(images_dir)),
      ahead_(&enlarged_images::rasterise, {.threads = 1, .done_kept = ready_limit}) {
    SDL_RendererInfo info{};
    // If the query fails the limits keep their initial values; make_job takes a limit of 0 as
    // none.
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        max_width_ = info.max_texture_width;
        max_height_ = info.max_texture_height;
    }
}

enlarged_images::~enlarged_images() = default;

enlarged_images::job enlarged_images::make_job(const sprite_info& sprite, double scale) {
    ++asked_;
    job j;
    // The key keeps the scale asked for, even when the texture limit below lowers the one used, so
    // the next request for the same scale finds it.
    j.what = {std::string(sprite.name), scale};
    const int frames = std::max(sprite.frames, 1);
    double s = scale;
    if (max_width_ > 0) s = std::min(s, max_width_ / (sprite.width * frames));
    if (max_height_ > 0) s = std::min(s, max_height_ / sprite.height);
    // Each frame is rounded up by itself, so all are equally wide in whole pixels. Four frames of
    // width 100 under a limit of 2048 get scale 5.12, so 512 each and 2048 in all; the 1e-9 keeps
    // a rounding error from making that 513.
    j.width = std::max(1, static_cast<int>(std::ceil(sprite.width * s - 1e-9))) * frames;
    j.height = std::max(1, static_cast<int>(std::ceil(sprite.height * s - 1e-9)));
    // Read here, not on the thread: SDL keeps an error text per thread, and
    // never frees one it did not make.
    std::ifstream in(dir_ / (std::string(sprite.name) + ".svg"), std::ios::binary);
    // A file that cannot be opened leaves this empty; rasterise then makes no surface, and get
    // records the failure.
    j.svg.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) j.svg.clear();
    return j;
}

// Touches only the job, so either thread may run it. Failure shows as an empty done.
void enlarged_images::rasterise(job& j) {
    const image_api* images = image_library();
    if (!images || j.svg.empty()) return;
    // SDL reads the job's bytes in place without copying them, so they must stay put until the
    // close.
    SDL_RWops* rw = SDL_RWFromConstMem(j.svg.data(), static_cast<int>(j.svg.size()));
    surface_ptr s(images->load_sized_svg(rw, j.width, j.height));
    SDL_RWclose(rw);
    if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888)
        s.reset(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    j.done = std::move(s);
}

bool enlarged_images::make_texture(const sprite_info& sprite, job& j) {
    if (!j.done) return false;
    texture_ptr t(SDL_CreateTextureFromSurface(renderer_, j.done.get()));
    if (!t) return false;
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
    // The scale stored here is the one asked for; width and height come from the surface and show
    // any lowering by the texture limit.
    enlarged_texture& e = made_[j.what];
    e.texture = std::move(t);
    e.scale = j.what.second;
    e.width = j.done->w;
    e.height = j.done->h;
    e.frames = std::max(sprite.frames, 1);
    e.drawn = frame_;
    return true;
}

const enlarged_texture* enlarged_images::get(const sprite_info& sprite, double pixel_scale,
                                             double factor, double alpha, double max_pixels) {
    const double scale = enlarged_scale(sprite, pixel_scale, factor, max_pixels);
    // Zero means no enlarged texture is to be used.
    if (scale == 0) return nullptr;
    const double reach = growth_.reach(sprite, factor, alpha);
    const enlarged_texture* t = get(sprite, scale);
    if (!t) return nullptr;
    const double next = next_enlarged_scale(sprite, pixel_scale, scale, max_pixels, reach);
    // Queued only after this frame's own texture is at hand, so preparing the next step never
    // comes before it.
    if (next > 0) ahead(sprite, next);
    return t;
}

const enlarged_texture* enlarged_images::get(const sprite_info& sprite, double scale) {
    const key k{std::string(sprite.name), scale};
    auto it = made_.find(k);
    if (it == made_.end()) {
        if (failed_.contains(k)) return nullptr;
        // Made ahead, or being made: taken from the thread; else made now.
        auto is_it = [&](const job& o) { return o.what == k; };
        std::optional<job> j = ahead_.take_queued(is_it);
        if (j) {
            // Still waiting in the queue: drawn here and now rather than when the thread gets to
            // it.
            rasterise(*j);
        } else {
            j = ahead_.take_done(is_it);
            if (!j) {
                j = make_job(sprite, scale);
                rasterise(*j);
            }
        }
        if (!make_texture(sprite, *j)) {
            // Remembered by name and scale, so a picture that cannot be made is not read and drawn
            // again every frame; another scale is still tried.
            failed_[k] = true;
            return nullptr;
        }
        it = made_.find(k);
    }
    it->second.drawn = frame_;
    return &it->second;
}

void enlarged_images::ahead(const sprite_info& sprite, double scale) {
    const key k{std::string(sprite.name), scale};
    if (made_.contains(k) || failed_.contains(k) ||
        ahead_.holds([&](const job& o) { return o.what == k; }))
        return;
    job j = make_job(sprite, scale);
    // The age begin_frame goes by when it drops finished work nobody fetched.
    j.asked = frame_;
    ahead_.queue(std::move(j));
}

void enlarged_images::begin_frame() {
    ++frame_;
    growth_.begin_frame();
    // Made ahead for an image that stopped growing (or went) before it got
    // there.
    ahead_.drop_done([&](const job& j) { return frame_ - j.asked > keep_frames; });
    // A step an image has grown (or shrunk) out of goes at once: only the
    // steps drawn in the last frame are kept, for each image drawn then.
    std::set<std::string_view> drawn_last;
    // The views point into the keys of made_. They hold while the loop below erases, as long as
    // keep_frames is at least 1, because entries drawn last frame then stay.
    for (const auto& [k, e] : made_)
        if (e.drawn + 1 == frame_) drawn_last.insert(k.first);
    for (auto it = made_.begin(); it != made_.end();) {
        // At frame 11, a step last drawn in frame 9 goes if another step of the same image was
        // drawn in frame 10. If none was, the image may only be out of sight, and its steps stay
        // until more than keep_frames have passed.
        const bool left = it->second.drawn + 1 < frame_ && drawn_last.contains(it->first.first);
        if (left || frame_ - it->second.drawn > keep_frames)
            it = made_.erase(it);
        else
            ++it;
    }
}

std::size_t enlarged_images::textures() const {
    return made_.size();
}

// Counts whole strips, every frame of an image included.
std::size_t enlarged_images::texture_pixels() const {
    std::size_t n = 0;
    for (const auto& [k, e] : made_)
        n += static_cast<std::size_t>(e.width) * static_cast<std::size_t>(e.height);
    return n;
}

} // namespace sky
