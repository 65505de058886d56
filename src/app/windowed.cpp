#include "app/windowed.hpp"
#include "platform/runtime/world_host.hpp"

#include <chrono>
#include <iostream>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/frame_loop.hpp"
#include "assets/sound_recipes.hpp"
#include "platform/sdl/sdl_canvas.hpp"

namespace sky {

namespace {

std::int64_t now_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int fail(const std::string& message) {
    std::cerr << "skyzupo: " << message << '\n';
    return 1;
}

} // namespace

int run_windowed(const windowed_options& o, const world_factory& make_world) {
#ifdef __GLIBC__
    // Each thread would get a heap of its own, and each keeps what the
    // start-up's whole pictures freed in it (40 MiB at 1080 x 1800): the
    // image workers and the driver's threads allocate little and rarely, so
    // one heap for all costs them nothing.
    mallopt(M_ARENA_MAX, 1);
#endif
    std::string error;
    std::unique_ptr<sdl_platform> platform = sdl_platform::open(o.platform, error);
    if (!platform) return fail(error);
    if (o.screen_opened) {
        // The size the frames are drawn at: the window may not be the size
        // asked for (fitted to a smaller display, or more pixels than units).
        int width = 0, height = 0;
        output_size(platform->renderer(), width, height);
        o.screen_opened(width, height);
    }

    platform->load_sounds(sound_effects());

    // Declared after the platform, so it goes first: it holds the services.
    std::shared_ptr<world> w =
        make_world(services{nullptr, &platform->sound(), &platform->banner()});
    if (!w) return 1;
    world_host(*w).set_canvas_backend(platform->canvas());
    if (!platform->start_images(w->sprites(), error)) return fail(error);
    world_host(*w).boot();

    frame_loop loop(*w, *platform, o, now_ns);
    for (;;) {
        const turn_result t = loop.turn();
        if (t.state == turn_state::done) return t.status;
        if (t.state == turn_state::paused) {
            platform->wait_events(100);
            continue;
        }
        const std::int64_t wait = loop.next_due_ns() - now_ns();
        // An event wakes the loop before the frame is due: a resize is taken
        // in then, not in the next frame's time.
        if (wait >= 1'000'000) SDL_WaitEventTimeout(nullptr, static_cast<int>(wait / 1'000'000));
    }
}

} // namespace sky
