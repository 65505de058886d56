// The game-over hold on a real record file: plays one-player games headless
// (start, fall to the floor, hold on the panel as soon as it takes the hold)
// and times, on the frame's own thread, each frame that writes the panel's
// keys, beside the frames that write nothing. Prints one line of figures.
//
//   record_hitch DATA_DIR [GAMES]
//
// bench/record_hitch.sh runs it under a parallel writer's disk load.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/record_file.hpp"
#include "jogo/game.hpp"
#include "platform/runtime/world_host.hpp"
#include "platform/sdl/paths.hpp"
#include "platform/services/banner.hpp"
#include "platform/services/sound.hpp"
#include "scoring/fimdejogo.hpp"

namespace {

using clock_type = std::chrono::steady_clock;

double ms_since(clock_type::time_point start) {
    return std::chrono::duration<double, std::milli>(clock_type::now() - start).count();
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double longest(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: record_hitch DATA_DIR [GAMES]\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    const int games = argc > 2 ? std::atoi(argv[2]) : 20;

    std::vector<double> hold_ms, quiet_ms, other_write_ms;
    double exit_ms = 0;
    int writes_per_hold = 0;
    {
        // As the desktop builds it: the store its data folder opens.
        std::unique_ptr<sky::storage> records = sky::data_folder(dir).open(sky::record_file_name);
        sky::silent_sound sound;
        sky::local_banner banner;
        auto game = std::make_unique<sky::game_world>(sky::services{records.get(), &sound, &banner},
                                                      sky::rng(3));
        sky::world& w = game->get();
        const sky::world_host host(w);
        host.boot();
        sky::touch_point& finger = w.input().touch[0];
        auto put_down = [&](double x, double y) {
            finger.pressed = !finger.held;
            finger.held = true;
            finger.screen_x = x;
            finger.screen_y = y;
        };
        auto lift = [&] {
            finger.released = finger.held;
            finger.held = false;
        };
        auto timed_frame = [&] {
            const auto start = clock_type::now();
            host.step_frame();
            host.finish_frame();
            return ms_since(start);
        };
        // Frames before the hold: the start tap's frame writes the splash's key.
        auto play_frame = [&] {
            const double t = timed_frame();
            (host.log().storage.empty() ? quiet_ms : other_write_ms).push_back(t);
        };

        for (int game_no = 0; game_no < games; ++game_no) {
            for (int f = 0; f < 3; ++f)
                play_frame();   // the title
            put_down(240, 700); // the start tap; no flap after it
            play_frame();
            lift();
            for (int f = 0; f < 600 && !w.exists<sky::fimdejogo>(); ++f)
                play_frame();
            if (!w.exists<sky::fimdejogo>()) {
                std::fprintf(stderr, "record_hitch: no game-over panel came\n");
                return 1;
            }
            // A score of 0: the panel takes the hold from its first frame.
            put_down(240, 300);
            const double t = timed_frame();
            lift();
            if (w.exists<sky::fimdejogo>()) {
                std::fprintf(stderr, "record_hitch: the hold did not restart the game\n");
                return 1;
            }
            writes_per_hold = static_cast<int>(host.log().storage.size());
            hold_ms.push_back(t);
        }
        // The program's end: whatever is still on its way must reach the disk.
        const auto start = clock_type::now();
        game.reset();
        records.reset();
        exit_ms = ms_since(start);
    }
    std::printf("game-over hold frames (%d keys written each): longest %.2f ms, median %.2f ms "
                "over %d games; frames writing nothing: median %.3f ms, longest %.2f ms; "
                "other frames that write (%zu): longest %.2f ms; floor: the frame slot, 33.33 ms; "
                "the exit waited %.2f ms for the disk\n",
                writes_per_hold, longest(hold_ms), median(hold_ms), games, median(quiet_ms),
                longest(quiet_ms), other_write_ms.size(), longest(other_write_ms), exit_ms);
    return 0;
}
