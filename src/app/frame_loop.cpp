#include "app/frame_loop.hpp"
#include "platform/runtime/world_host.hpp"

#include "app/stop_signal.hpp"

#include <iostream>

namespace sky {

frame_loop::frame_loop(world& w, window_host& host, const loop_options& options, clock_source now)
    : w_(w), host_(host), o_(options), now_(std::move(now)), clock_(now_()) {}

turn_result frame_loop::turn() {
    // A closed window or a stop from the system quits the game, which saves
    // what it keeps on quitting.
    if (!host_.pump_events(w_.input()) || stop_requested()) {
        w_.quit();
        return {turn_state::done, 0};
    }
    if (host_.paused()) {
        clock_.pause();
        return {turn_state::paused, 0};
    }
    if (clock_.paused()) clock_.resume(now_());

    const int due = clock_.frames_due(now_());
    bool done = false;
    for (int i = 0; i < due && !done; ++i) {
        if (o_.before_frame) o_.before_frame(w_, w_.frame() + 1);
        world_host(w_).step_frame();
        if (o_.after_step) o_.after_step(w_);
        for (const screenshot_request& shot : o_.screenshots) {
            if (shot.frame != w_.frame()) continue;
            std::string error;
            if (!host_.save_screenshot(shot.file, error)) {
                std::cerr << "skyzupo: " << error << '\n';
                return {turn_state::done, 1};
            }
        }
        world_host(w_).finish_frame();
        if (!host_.asset_error().empty()) {
            std::cerr << "skyzupo: " << host_.asset_error() << '\n';
            return {turn_state::done, 1};
        }
        ++ran_;
        done = w_.quitting() || (o_.frames > 0 && ran_ >= o_.frames);
    }
    // Frames of a catch-up burst are drawn, but only the last is shown.
    if (due > 0) host_.present();
    return {done ? turn_state::done : turn_state::running, 0};
}

} // namespace sky
