// The CPU time of a drawn frame on the offscreen software renderer, with a
// typical scene (backdrop, floor, three walls, the layered character, the
// HUD), beside the floor (the least a frame of play must draw) and a bare
// loop that only clears and presents at the same size. Each run is 900
// frames after a first second left out; the median and the 99th percentile
// per frame are reported as counters (microseconds of this thread's CPU
// time), each beside the floor's, and for the game the heap allocations a
// frame makes: ours (operator new) and SDL's own, with their bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "alloc_count.hpp"
#include "assets/sprite_table.hpp"
#include "floor_scene.hpp"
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
        static const std::string skip = std::getenv("SKIP") ? std::getenv("SKIP") : "";
        if (skip.find("bg") == std::string::npos) {
            c.image("bg0", 0, 0, 0);
            c.image("bg1", 0, -(frame * 4 % 480), 0);
            c.image("bg1", 0, 480 - (frame * 4 % 480), 0);
        }
        for (int i = 0; i < 3; ++i) {
            if (skip.find("wall") != std::string::npos) break;
            const double wall_x = 520 - ((frame * 6 + i * 200) % 640);
            c.image("cano", 0, wall_x, 300 + 80 * i);
        }
        const double floor_x = -(frame * 7 % 294);
        for (int i = 0; i < 3; ++i)
            if (skip.find("floor") == std::string::npos) c.image("piso", 0, floor_x + 294 * i, 690);
        const double body_x = 140, body_y = 380 + 30 * ((frame % 40) / 40.0),
                     angle = 20 - (frame % 40);
        const int wing = frame / 3 % 3;
        if (skip.find("body") == std::string::npos) {
            c.image("zupoanim", wing, body_x, body_y, {.angle = angle});
            c.image("zupoanim_pele", wing, body_x, body_y,
                    {.angle = angle, .tint = rgb{255, 200, 80}});
            c.image("tb", frame / 4 % 4, body_x, body_y, {.angle = angle});
            c.image("olhinho", 0, body_x, body_y, {.angle = angle});
        }
        if (skip.find("text") != std::string::npos) return;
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

struct spread {
    double median = 0, p99 = 0;
};

spread spread_of(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    if (times.empty()) return {};
    return {times[times.size() / 2], times[std::min(times.size() - 1, times.size() * 99 / 100)]};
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

// The floor of a drawn frame (floor_scene.hpp), then present. It draws on the
// game's own renderer, leaving the renderer's clip as it found it.
class floor_frames {
  public:
    floor_frames(SDL_Renderer* r, int w, int h) : r_(r), scene_(r, w, h) {}

    void frame() {
        SDL_Rect clip{};
        SDL_RenderGetClipRect(r_, &clip);
        const bool clipped = SDL_RenderIsClipEnabled(r_) == SDL_TRUE;
        SDL_RenderSetClipRect(r_, nullptr);
        scene_.draw(r_, frame_++);
        SDL_RenderPresent(r_);
        SDL_RenderSetClipRect(r_, clipped ? &clip : nullptr);
    }

  private:
    SDL_Renderer* r_;
    floor_scene::pictures scene_;
    int frame_ = 0;
};

// A frame of play and a frame of the floor in turn on one renderer, so both
// meet the same moments of a shared machine. The first second is left out
// of the times as of the allocations: the game makes its textures and texts
// on the frames that first draw them, the floor before it starts.
void frame_vs_floor(benchmark::State& state) {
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
    floor_frames floor{p->renderer(), static_cast<int>(state.range(0)),
                       static_cast<int>(state.range(1))};
    std::vector<double> game_times, floor_times;
    game_times.reserve(frames_per_run);
    floor_times.reserve(frames_per_run);
    std::optional<bench::alloc_counter> allocs;
    bench::alloc_counts floor_allocs;
    int frame = 0;
    for (auto _ : state) {
        const bool counted = frame++ >= warm_frames;
        if (counted && !allocs) allocs.emplace();
        double start = thread_cpu_us();
        world_host(w).advance();
        p->present();
        const double game_us = thread_cpu_us() - start;
        // The floor's own allocations, if any, are taken out of the game's.
        const bench::alloc_counts before = allocs ? allocs->counts() : bench::alloc_counts{};
        start = thread_cpu_us();
        floor.frame();
        const double floor_us = thread_cpu_us() - start;
        if (allocs) {
            const bench::alloc_counts after = allocs->counts();
            floor_allocs.news += after.news - before.news;
            floor_allocs.sdl += after.sdl - before.sdl;
            floor_allocs.new_bytes += after.new_bytes - before.new_bytes;
            floor_allocs.sdl_bytes += after.sdl_bytes - before.sdl_bytes;
        }
        if (!counted) continue;
        game_times.push_back(game_us);
        floor_times.push_back(floor_us);
    }
    if (allocs) {
        const bench::alloc_counts n = allocs->counts();
        const double frames = static_cast<double>(game_times.size());
        state.counters["news_per_frame"] = static_cast<double>(n.news - floor_allocs.news) / frames;
        state.counters["new_bytes_per_frame"] =
            static_cast<double>(n.new_bytes - floor_allocs.new_bytes) / frames;
        state.counters["sdl_allocs_per_frame"] =
            static_cast<double>(n.sdl - floor_allocs.sdl) / frames;
        state.counters["sdl_bytes_per_frame"] =
            static_cast<double>(n.sdl_bytes - floor_allocs.sdl_bytes) / frames;
    }
    const spread game = spread_of(game_times), bare = spread_of(floor_times);
    state.counters["median_us"] = game.median;
    state.counters["p99_us"] = game.p99;
    state.counters["floor_median_us"] = bare.median;
    state.counters["floor_p99_us"] = bare.p99;
    if (bare.median > 0) {
        state.counters["median_x_floor"] = game.median / bare.median;
        state.counters["p99_x_floor"] = game.p99 / bare.median;
    }
    // Like for like: the floor's own 99th percentile moves with the host.
    if (bare.p99 > 0) state.counters["p99_x_floor_p99"] = game.p99 / bare.p99;
}

// Clear and present only: what the renderer costs before anything is drawn.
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
    const spread s = spread_of(times);
    state.counters["median_us"] = s.median;
    state.counters["p99_us"] = s.p99;
}

BENCHMARK(frame_vs_floor)
    ->Args({480, 800})
    ->Args({1080, 1800})
    ->Iterations(warm_frames + frames_per_run)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(bare_frame)
    ->Args({480, 800})
    ->Args({1080, 1800})
    ->Iterations(frames_per_run)
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace sky
