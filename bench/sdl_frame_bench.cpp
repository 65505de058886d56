// The CPU time of a drawn frame on the offscreen software renderer, with a
// typical scene (backdrop, floor, three walls, the layered character, the
// HUD), beside a bare loop that only clears and presents at the same size.
// Each run is 900 frames; the median and the 99th percentile per frame are
// reported as counters (microseconds of this thread's CPU time), and for the
// game the heap allocations a frame makes once the first second has passed:
// ours (operator new) and SDL's own, with their bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "alloc_count.hpp"
#include "assets/sprite_table.hpp"
#include "platform/runtime/world_host.hpp"
#include "platform/sdl/sdl_platform.hpp"

namespace sky {
namespace {

constexpr int frames_per_run = 900;
// Frames drawn before allocations count: the first draws of each picture
// and text make what later frames reuse.
constexpr int warm_frames = 30;

double thread_cpu_us() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// What a frame of play draws, moving as play moves: the walls scroll, the
// character tilts and flaps, the score goes up now and then.
struct play_scene final : entity {
    static constexpr std::string_view kind_name = "play_scene";
    int frame = 0;
    void draw(world&, canvas& c) override {
        ++frame;
        // The still backdrop, and two scrolling tiles over it.
        c.image("bg0", 0, 0, 0);
        c.image("bg1", 0, -(frame * 4 % 480), 0);
        c.image("bg1", 0, 480 - (frame * 4 % 480), 0);
        for (int i = 0; i < 3; ++i) {
            const double x = 520 - ((frame * 6 + i * 200) % 640);
            c.image("cano", 0, x, 300 + 80 * i);
        }
        const double floor_x = -(frame * 7 % 294);
        for (int i = 0; i < 3; ++i)
            c.image("piso", 0, floor_x + 294 * i, 690);
        const double x = 140, y = 380 + 30 * ((frame % 40) / 40.0), angle = 20 - (frame % 40);
        const int wing = frame / 3 % 3;
        c.image("zupoanim", wing, x, y, 1, 1, angle);
        c.image("zupoanim_pele", wing, x, y, 1, 1, angle, rgb{255, 200, 80});
        c.image("tb", frame / 4 % 4, x, y, 1, 1, angle);
        c.image("olhinho", 0, x, y, 1, 1, angle);
        const std::string score = std::to_string(frame / 50);
        c.set_font(font_id::score);
        c.set_halign(halign::center);
        c.set_valign(valign::top);
        c.set_colour(black);
        c.text(245, 45, score);
        c.set_colour(white);
        c.text(240, 40, score);
    }
};

void report(benchmark::State& state, std::vector<double>& times) {
    std::sort(times.begin(), times.end());
    if (times.empty()) return;
    state.counters["median_us"] = times[times.size() / 2];
    state.counters["p99_us"] = times[std::min(times.size() - 1, times.size() * 99 / 100)];
}

std::unique_ptr<sdl_platform> open_surface(benchmark::State& state) {
    bench::count_sdl_allocations();
    sdl_options o;
    o.headless_offscreen = true;
    o.width = static_cast<int>(state.range(0));
    o.height = static_cast<int>(state.range(1));
    o.mute = true;
    std::string error;
    auto p = sdl_platform::open(o, error);
    if (!p) state.SkipWithError(error.c_str());
    return p;
}

void game_frame(benchmark::State& state) {
    auto p = open_surface(state);
    if (!p) return;
    const sprite_table table{sprite_rows()};
    world w{table, services{nullptr, nullptr, &p->banner()}, nullptr, nullptr, rng(1)};
    world_host(w).set_canvas_backend(p->canvas());
    std::string error;
    if (!p->load_images(table, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    w.create<play_scene>(0, 0);
    std::vector<double> times;
    times.reserve(frames_per_run);
    std::optional<bench::alloc_counter> allocs;
    int frame = 0;
    for (auto _ : state) {
        if (frame++ == warm_frames) allocs.emplace();
        const double start = thread_cpu_us();
        world_host(w).advance();
        p->present();
        times.push_back(thread_cpu_us() - start);
    }
    if (allocs) {
        const bench::alloc_counts n = allocs->counts();
        const double counted = frame - warm_frames;
        state.counters["news_per_frame"] = static_cast<double>(n.news) / counted;
        state.counters["new_bytes_per_frame"] = static_cast<double>(n.new_bytes) / counted;
        state.counters["sdl_allocs_per_frame"] = static_cast<double>(n.sdl) / counted;
        state.counters["sdl_bytes_per_frame"] = static_cast<double>(n.sdl_bytes) / counted;
    }
    report(state, times);
}

void bare_frame(benchmark::State& state) {
    auto p = open_surface(state);
    if (!p) return;
    SDL_Renderer* r = p->renderer();
    std::vector<double> times;
    times.reserve(frames_per_run);
    for (auto _ : state) {
        const double start = thread_cpu_us();
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderPresent(r);
        times.push_back(thread_cpu_us() - start);
    }
    report(state, times);
}

// The floor of a drawn frame: the least a frame of play must do, one
// full-screen opaque picture and 30 small blended quads, then present.
void floor_frame(benchmark::State& state) {
    auto p = open_surface(state);
    if (!p) return;
    SDL_Renderer* r = p->renderer();
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const int quad = w * 64 / 480;
    SDL_Texture* back =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    SDL_Texture* small =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, quad, quad);
    std::vector<Uint32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h),
                               0xff6080a0);
    SDL_UpdateTexture(back, nullptr, pixels.data(), w * 4);
    std::fill(pixels.begin(), pixels.end(), 0x80ffc040);
    SDL_UpdateTexture(small, nullptr, pixels.data(), quad * 4);
    SDL_SetTextureBlendMode(back, SDL_BLENDMODE_NONE);
    SDL_SetTextureBlendMode(small, SDL_BLENDMODE_BLEND);
    std::vector<double> times;
    times.reserve(frames_per_run);
    int frame = 0;
    for (auto _ : state) {
        const double start = thread_cpu_us();
        SDL_RenderCopy(r, back, nullptr, nullptr);
        for (int i = 0; i < 30; ++i) {
            const SDL_Rect dst{(i * 97 + frame * 3) % (w - quad), (i * 53) % (h - quad), quad,
                               quad};
            SDL_RenderCopy(r, small, nullptr, &dst);
        }
        SDL_RenderPresent(r);
        times.push_back(thread_cpu_us() - start);
        ++frame;
    }
    SDL_DestroyTexture(small);
    SDL_DestroyTexture(back);
    report(state, times);
}

BENCHMARK(game_frame)
    ->Args({480, 800})
    ->Args({1080, 1800})
    ->Iterations(frames_per_run)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(floor_frame)
    ->Args({480, 800})
    ->Args({1080, 1800})
    ->Iterations(frames_per_run)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(bare_frame)
    ->Args({480, 800})
    ->Args({1080, 1800})
    ->Iterations(frames_per_run)
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace sky
