/*
 * Runs one windowed session from the command line and returns its exit status. A replay is loaded
 * first, since its header fills in the seed, window size and frame limit that the command line
 * left open; a recording then opens and fixes a seed if there is still none. The hooks handed to
 * run_windowed share one frame counter and capture locals by reference, so everything they use
 * lives in this function until the loop returns, and only then is the recording finished.
 */
#include "app/windowed_game.hpp"

#include <chrono>
#include <iostream>
#include <memory>

#include "app/input_recorder.hpp"
#include "app/replay_file.hpp"
#include "app/windowed.hpp"
#include "assets/sprite_table.hpp"
#include "core/record_file.hpp"
#include "jogo/game.hpp"
#include "platform/sdl/paths.hpp"

namespace sky {

namespace {

// Prints the reason and gives back 2, so a caller can report and set its status in one expression;
// a recording that fails ends with 1 instead.
int refuse(const std::string& message) {
    std::cerr << "skyzupo: " << message << '\n';
    return 2;
}

// A replay's start and input, or the status to end with.
struct loaded_replay {
    replay_header header;
    std::vector<input_event> events;
    // While this is 0, header and events are filled in; otherwise they keep their defaults and
    // must not be used.
    int status = 0;
};

loaded_replay load_replay(const std::filesystem::path& file) {
    loaded_replay r;
    std::string error;
    const std::string text = read_script_file(file, error);
    if (!error.empty()) {
        r.status = refuse(error);
        return r;
    }
    input_file in = parse_input_file(text);
    if (in.error)
        r.status =
            refuse(file.string() + ":" + std::to_string(in.error->line) + ": " + in.error->message);
    else if (!in.replay)
        r.status = refuse(file.string() +
                          " is an input script, not a replay: its first line is "
                          "not \"skyzupo replay " +
                          std::to_string(replay_version) + "\"");
    // Past this line in.replay is known to be set, because a missing one has just made the status
    // 2.
    if (r.status != 0) return r;
    r.header = *in.replay;
    r.events = std::move(in.events);
    return r;
}

} // namespace

int run_windowed_game(const cli_options& given, const loop_options& also) {
    cli_options o = given;
    windowed_options wo;
    loaded_replay replay;
    if (o.replay) {
        replay = load_replay(*o.replay);
        if (replay.status != 0) return replay.status;
        // Where the recorded game started, unless the command line says otherwise.
        if (!o.seed) o.seed = replay.header.start.seed;
        // Width and height go as a pair: a width from the command line keeps both recorded values
        // out.
        if (!o.window_width) {
            o.window_width = replay.header.start.width;
            o.window_height = replay.header.start.height;
        }
        wo.frames = replay.header.frames;
    }
    replay_writer recording;
    if (o.record) {
        std::string error;
        if (!recording.open(*o.record, error)) {
            std::cerr << "skyzupo: " << error << '\n';
            return 1;
        }
        // A replay needs the seed; without one the clock gives it.
        if (!o.seed)
            o.seed = static_cast<std::uint64_t>(
                std::chrono::steady_clock::now().time_since_epoch().count());
    }
    // The shorter limit wins and 0 means none: with a replay of 900 frames, 300 here gives 300,
    // while 1200 or 0 leaves 900.
    if (also.frames > 0 && (wo.frames == 0 || also.frames < wo.frames)) wo.frames = also.frames;

    wo.platform.fullscreen = o.fullscreen;
    wo.platform.width = o.window_width;
    wo.platform.height = o.window_height;
    wo.platform.mute = o.mute;
    wo.platform.show_banner_area = o.show_banner_area;
    // The game's own table, so its pictures start before the renderer does.
    wo.platform.images = sprite_rows();
    for (const auto& s : o.screenshots)
        wo.screenshots.push_back({s.frame, s.file});

    // A replay plays on the records it holds, never on the player's file.
    std::shared_ptr<storage> records =
        o.replay ? std::shared_ptr<storage>(replay_store(replay.header.start))
                 : std::shared_ptr<storage>(data_folder(o.data_dir).open(record_file_name));

    replay_start start;
    if (o.record) {
        start.seed = *o.seed;
        // Read before the loop starts, so the recording holds the records as they stood before
        // this game could change them.
        start.records = stored_records(*records);
        // The drawing size is known only once the window is open, so the recording's start is
        // written from here.
        wo.screen_opened = [&](int width, int height) {
            start.width = width;
            start.height = height;
            recording.begin(start);
        };
    }
    std::int64_t ran = 0; // frames run, from 0
    input_recorder recorder;
    input_player player(std::move(replay.events));
    input_state replayed;
    wo.before_frame = [&](world& w, std::int64_t frame) {
        if (o.record) recording.frame(recorder.frame(ran, w.input()));
        if (o.replay) {
            // The replay's input in place of the live one, but Backspace
            // still leaves as it always does.
            const auto back = static_cast<std::size_t>(key::backspace);
            // Read before the replay's input overwrites the live one, or the key press would be
            // lost.
            const bool leave = w.input().key_pressed[back];
            player.apply(ran, replayed);
            w.input() = replayed;
            replayed.end_frame();
            if (leave) w.input().key_pressed[back] = w.input().key_held[back] = true;
        }
        ++ran;
        if (also.before_frame) also.before_frame(w, frame);
    };
    wo.after_step = [&](world& w) {
        if (also.after_step) also.after_step(w);
    };
    const int status = run_windowed(wo, [&](const services& svc) -> std::shared_ptr<world> {
        // The world with what it refers to, kept alive together.
        struct owner {
            owner(std::shared_ptr<storage> r, const services& s, rng g)
                : records(std::move(r)),
                  game(services{records.get(), s.sound, s.banner}, std::move(g)) {}
            // Declared before game, so it is built first and destroyed last: the game's services
            // hold a plain pointer to it.
            std::shared_ptr<storage> records;
            game_world game;
        };
        auto own = std::make_shared<owner>(records, svc, rng(o.seed));
        // Points at the world but shares ownership of the whole owner, so the last copy released
        // frees game and records together.
        return std::shared_ptr<world>(own, &own->game.get());
    });
    if (o.record) {
        std::string error;
        if (!recording.finish(ran, error)) {
            std::cerr << "skyzupo: " << error << '\n';
            return 1;
        }
    }
    return status;
}

} // namespace sky
