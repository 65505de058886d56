#include "app/windowed.hpp"

#include <chrono>
#include <iostream>

#include "app/frame_clock.hpp"
#include "assets/sound_recipes.hpp"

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
    std::string error;
    std::unique_ptr<sdl_platform> platform = sdl_platform::open(o.platform, error);
    if (!platform) return fail(error);

    std::vector<sound_effect> effects;
    for (const named_recipe& r : sound_recipes())
        effects.push_back({r.name, &r.recipe});
    platform->load_sounds(effects);

    // Declared after the platform, so it goes first: it holds the services.
    std::shared_ptr<world> w =
        make_world(services{nullptr, &platform->sound(), &platform->banner()});
    if (!w) return 1;
    w->set_canvas_backend(platform->canvas());
    if (!platform->load_images(w->sprites(), error)) return fail(error);
    w->boot();

    frame_clock clock(now_ns());
    std::int64_t ran = 0;
    bool done = false;
    while (!done) {
        if (!platform->pump_events(*w)) break;
        if (platform->paused()) {
            clock.pause();
            platform->wait_events(100);
            continue;
        }
        if (clock.paused()) clock.resume(now_ns());

        const int due = clock.frames_due(now_ns());
        for (int i = 0; i < due && !done; ++i) {
            if (o.before_frame) o.before_frame(*w, w->frame() + 1);
            w->step_frame();
            if (o.after_step) o.after_step(*w);
            for (const screenshot_request& shot : o.screenshots) {
                if (shot.frame != w->frame()) continue;
                if (!platform->save_screenshot(shot.file, error))
                    std::cerr << "skyzupo: warning: " << error << '\n';
            }
            w->finish_frame();
            if (!platform->asset_error().empty()) return fail(platform->asset_error());
            ++ran;
            done = w->quitting() || (o.frames > 0 && ran >= o.frames);
        }
        // Frames of a catch-up burst are drawn, but only the last is shown.
        if (due > 0) platform->present();
        if (done) break;

        const std::int64_t wait = clock.next_due_ns() - now_ns();
        if (wait >= 1'000'000) SDL_Delay(static_cast<Uint32>(wait / 1'000'000));
    }
    return 0;
}

} // namespace sky
