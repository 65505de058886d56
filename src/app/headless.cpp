#include "app/headless.hpp"
#include "platform/runtime/world_host.hpp"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <new>

#include "app/input_recorder.hpp"
#include "app/input_script.hpp"
#include "app/replay_file.hpp"
#include "app/stop_signal.hpp"
#include "app/trace.hpp"
#include "core/record_file.hpp"
#include "jogo/game.hpp"
#include "platform/headless/kept_frame.hpp"
#include "platform/services/banner.hpp"
#include "platform/services/sound.hpp"

namespace sky {

namespace {

int bad_input(const std::string& message) {
    std::cerr << "skyzupo: " << message << '\n';
    return 2;
}

// A trace or a screenshot that cannot be written ends the run: a cut trace
// that looks whole would mislead whoever reads it.
int write_failed(const std::string& message) {
    std::cerr << "skyzupo: " << message << '\n';
    return 1;
}

// why is an errno value; 0 means no reason was recorded, and the message then ends at the file
// name.
std::string cannot_write_trace(const std::filesystem::path& file, int why) {
    std::string m = "cannot write the trace file " + file.string();
    if (why != 0) m += std::string(": ") + std::strerror(why);
    return m;
}

std::uint64_t seed_from_clock() {
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

} // namespace

int run_headless(const cli_options& given, const headless_platform& platform) {
    // Everything that can be wrong with the input is checked before a frame runs.
    cli_options o = given;
    std::vector<input_event> events;
    std::optional<replay_header> replay;
    if (o.input) {
        try {
            std::string error;
            const std::string text = read_script_file(*o.input, error);
            if (!error.empty()) return bad_input(error);
            input_file script = parse_input_file(text);
            if (script.error)
                return bad_input(o.input->string() + ":" + std::to_string(script.error->line) +
                                 ": " + script.error->message);
            events = std::move(script.events);
            replay = script.replay;
        } catch (const std::bad_alloc&) {
            return bad_input("not enough memory to read the input script " + o.input->string());
        }
    }
    // A replay starts where its run did, unless the command line says otherwise.
    if (replay) {
        if (o.frames <= 0) o.frames = replay->frames;
        if (!o.seed) o.seed = replay->start.seed;
        if (!o.window_width) {
            o.window_width = replay->start.width;
            o.window_height = replay->start.height;
        }
    }
    if (o.frames <= 0) return bad_input("a headless run needs --frames N (try skyzupo --help)");
    // A recorded run has a seed to write down.
    if (o.record && !o.seed) o.seed = seed_from_clock();
    std::unique_ptr<window_host> screen;
    if (!o.screenshots.empty()) {
        std::string error;
        screen = platform.open_screen(o, error);
        if (!screen) {
            std::cerr << "skyzupo: " << error << '\n';
            return 1;
        }
    }
    std::ofstream trace_file;
    if (o.trace) {
        errno = 0;
        trace_file.open(*o.trace, std::ios::binary | std::ios::trunc);
        if (!trace_file) return write_failed(cannot_write_trace(*o.trace, errno));
    }

    // A replay plays on the records it holds, and never writes the player's.
    const std::unique_ptr<storage> records =
        replay ? replay_store(replay->start) : platform.open_store(o, record_file_name);
    replay_writer recording;
    if (o.record) {
        replay_start start;
        start.seed = *o.seed;
        start.width = o.window_width.value_or(480);
        start.height = o.window_height.value_or(800);
        if (records) start.records = stored_records(*records);
        std::string error;
        if (!recording.open(*o.record, error)) return write_failed(error);
        recording.begin(start);
    }
    silent_sound silence;
    local_banner own_banner;
    ad_banner& banner = screen ? screen->banner() : own_banner;
    // Without screenshots nothing is drawn, but a pixel read (the colour
    // picker) draws the kept last frame on an offscreen screen, opened then.
    std::unique_ptr<window_host> raster;
    const sprite_table* sprites = nullptr;
    kept_frame_backend kept([&]() -> canvas_backend* {
        std::string error;
        raster = platform.open_screen(o, error);
        if (raster && !raster->load_images(*sprites, error)) raster.reset();
        if (!raster) {
            std::cerr << "skyzupo: warning: pixels read black: " << error << '\n';
            return nullptr;
        }
        return &raster->canvas();
    });
    game_world game(services{records.get(), &silence, &banner}, rng(o.seed));
    world& w = game.get();
    const world_host host(w);
    sprites = &w.sprites();
    if (!screen) host.set_canvas_backend(kept);
    if (screen) {
        host.set_canvas_backend(screen->canvas());
        std::string error;
        if (!screen->load_images(w.sprites(), error)) {
            std::cerr << "skyzupo: " << error << '\n';
            return 1;
        }
    }
    host.record_draws(o.trace && o.trace_draw);
    host.boot();

    input_player player(std::move(events));
    input_recorder recorder;
    std::int64_t ran = 0;
    trace_writer trace(trace_file, o.trace_draw);
    std::string failed; // a trace or screenshot that could not be written
    for (std::int64_t f = 0; f < o.frames; ++f) {
        if (stop_requested()) {
            w.quit(); // saves as a quitting game does
            break;
        }
        player.apply(f, w.input());
        if (o.record) recording.frame(recorder.frame(f, w.input()));
        host.expect_touch_next_frame(player.touch_down_next(f, w.input()));
        host.step_frame();
        ++ran;
        if (o.trace) {
            errno = 0;
            trace.write_frame(w);
            if (!trace_file) failed = cannot_write_trace(*o.trace, errno);
        }
        for (const auto& shot : o.screenshots) {
            if (shot.frame != f || !failed.empty()) continue;
            std::string error;
            if (!screen->save_screenshot(shot.file, error)) failed = error;
        }
        host.finish_frame();
        if (!failed.empty()) {
            // The run ends here, but the game keeps what quitting keeps.
            w.quit();
            return write_failed(failed);
        }
        if (w.quitting()) break;
    }
    if (o.record) {
        std::string error;
        if (!recording.finish(ran, error)) return write_failed(error);
    }
    if (o.trace) {
        errno = 0;
        trace.flush();
        trace_file.close(); // the last lines can fail only here
        if (!trace_file) return write_failed(cannot_write_trace(*o.trace, errno));
    }
    return 0;
}

} // namespace sky
