// Replays: a game played in a window (SDL's dummy video driver, input pushed
// as SDL events through the real event path, controllers as SDL's virtual
// joysticks) and recorded with --record plays again to the same trace, byte
// for byte, headless from the file and in a window with --replay, which
// ignores live input and never writes the player's record file.
#include <gtest/gtest.h>

#include <SDL.h>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "app/trace.hpp"
#include "app/windowed_game.hpp"
#include "binary_fixture.hpp"
#include "platform/runtime/world_host.hpp"
#include "support/virtual_pad.hpp"

namespace sky::test {
namespace {

// The test's window: four fifths of the play area, small enough for the
// dummy display (1024 x 768), which would make a larger window fit it.
constexpr int window_w = 384, window_h = 640;
constexpr double pixels_per_unit = window_w / 480.0;

// An SDL event the test pushes before frame `frame`, at (x, y) in screen
// units, or a virtual controller plugged in or its button set (a pad_tap is
// a button's down and up pushed as events, within one frame).
struct sdl_input {
    enum what {
        mouse_down,
        mouse_up,
        mouse_move,
        finger_down,
        finger_move,
        finger_up,
        key_down,
        key_up,
        pad_plug,
        pad_down,
        pad_up,
        pad_tap
    };
    int frame;
    what kind;
    double x = 0, y = 0;
    SDL_FingerID finger = 0; // for fingers
    SDL_Keycode sym = 0;     // for keys
    int pad = 0;             // for controllers: which one, in plugging order
    SDL_GameControllerButton button = SDL_CONTROLLER_BUTTON_A;
};

void push(const sdl_input& in) {
    SDL_Event e{};
    using w = sdl_input::what;
    switch (in.kind) {
    case w::mouse_down:
    case w::mouse_up:
        e.type = in.kind == w::mouse_down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(in.x * pixels_per_unit);
        e.button.y = static_cast<int>(in.y * pixels_per_unit);
        break;
    case w::mouse_move:
        e.type = SDL_MOUSEMOTION;
        e.motion.x = static_cast<int>(in.x * pixels_per_unit);
        e.motion.y = static_cast<int>(in.y * pixels_per_unit);
        break;
    case w::finger_down:
    case w::finger_move:
    case w::finger_up:
        e.type = in.kind == w::finger_down   ? SDL_FINGERDOWN
                 : in.kind == w::finger_move ? SDL_FINGERMOTION
                                             : SDL_FINGERUP;
        e.tfinger.fingerId = in.finger;
        e.tfinger.x = static_cast<float>(in.x / 480); // fractions of the window
        e.tfinger.y = static_cast<float>(in.y / 800);
        break;
    case w::key_down:
    case w::key_up:
        e.type = in.kind == w::key_down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = in.sym;
        break;
    default:
        return; // controllers are the play loop's
    }
    SDL_PushEvent(&e);
}

struct scenario {
    const char* name;
    const char* records; // the record file at the start
    std::optional<std::uint64_t> seed;
    int frames;
    std::vector<sdl_input> input;
    const char* replay_holds; // a line part the recorded input must have
    // True in some frame of the trace when the run did what it is for.
    std::function<bool(const nlohmann::json& frame, const nlohmann::json& first)> seen;
    const char* saved = nullptr; // in the record file after the run, when it saves
};

bool has_kind(const nlohmann::json& frame, const std::string& kind) {
    for (const auto& e : frame["entities"])
        if (e["kind"] == kind) return true;
    return false;
}

using w = sdl_input::what;

std::vector<sdl_input> one_player_input() {
    std::vector<sdl_input> in = {
        {3, w::mouse_move, 100, 100}, {5, w::mouse_down, 240, 700}, {6, w::mouse_up, 240, 700}};
    for (int f = 15, i = 0; f < 380; f += 12, ++i) {
        if (i % 3 == 0) { // down and up within one frame
            in.push_back({f, w::mouse_down, 200, 300});
            in.push_back({f, w::mouse_up, 201, 301});
        } else if (i % 3 == 1) {
            in.push_back({f, w::key_down, 0, 0, 0, SDLK_z});
            in.push_back({f + 1, w::key_up, 0, 0, 0, SDLK_z});
        } else {
            in.push_back({f, w::finger_down, 123.4, 456.7, 77});
            in.push_back({f + 1, w::finger_move, 130.1, 460.3, 77});
            in.push_back({f + 2, w::finger_up, 130.1, 460.3, 77});
        }
    }
    return in;
}

std::vector<sdl_input> match_input() {
    std::vector<sdl_input> in = {{5, w::mouse_down, 240, 700}, {6, w::mouse_up, 240, 700}};
    // Player one's pad under one finger while another rests elsewhere, and
    // player two on the X key.
    in.push_back({10, w::finger_down, 60, 60, 2});
    for (int f = 12; f < 120; f += 14) {
        in.push_back({f, w::finger_down, 276, 629, 1});
        in.push_back({f + 1, w::finger_up, 276, 629, 1});
        in.push_back({f + 5, w::key_down, 0, 0, 0, SDLK_x});
        in.push_back({f + 6, w::key_up, 0, 0, 0, SDLK_x});
    }
    in.push_back({60, w::finger_up, 60, 60, 2});
    return in;
}

// Two controllers in a match: the first starts it and lends its right
// shoulder to player two while alone; the second comes while that shoulder
// is held, so that it changes player; then both flap, some buttons down and
// up within one frame.
std::vector<sdl_input> controller_input() {
    const auto pad = [](int frame, w kind, int which, SDL_GameControllerButton b) {
        sdl_input in{frame, kind};
        in.pad = which;
        in.button = b;
        return in;
    };
    std::vector<sdl_input> in = {pad(3, w::pad_plug, 0, SDL_CONTROLLER_BUTTON_A),
                                 pad(5, w::pad_down, 0, SDL_CONTROLLER_BUTTON_A),
                                 pad(6, w::pad_up, 0, SDL_CONTROLLER_BUTTON_A),
                                 pad(10, w::pad_down, 0, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER),
                                 pad(14, w::pad_plug, 1, SDL_CONTROLLER_BUTTON_A),
                                 pad(18, w::pad_up, 0, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER)};
    for (int f = 20, i = 0; f < 120; f += 10, ++i) {
        in.push_back(pad(f, w::pad_down, 1, SDL_CONTROLLER_BUTTON_Y));
        in.push_back(pad(f + 1, w::pad_up, 1, SDL_CONTROLLER_BUTTON_Y));
        if (i % 2 == 0) {
            in.push_back(pad(f + 5, w::pad_tap, 0, SDL_CONTROLLER_BUTTON_X));
        } else {
            in.push_back(pad(f + 5, w::pad_down, 0, SDL_CONTROLLER_BUTTON_B));
            in.push_back(pad(f + 6, w::pad_up, 0, SDL_CONTROLLER_BUTTON_B));
        }
    }
    return in;
}

std::vector<sdl_input> colour_pick_input() {
    // The panel opens under (420, 425); two swatches are held a while each.
    return {{5, w::mouse_down, 420, 425},      {6, w::mouse_up, 420, 425},
            {20, w::finger_down, 300, 200, 5}, {23, w::finger_up, 300, 200, 5},
            {40, w::mouse_down, 420, 260},     {43, w::mouse_up, 420, 260}};
}

const scenario scenarios[] = {
    {"one player, mouse, finger and keys, seed from the clock", "[save1]\ntp=3\nfirstloadd=0\n",
     std::nullopt, 150, one_player_input(), " keydown Z",
     [](const nlohmann::json& f, const nlohmann::json&) { return has_kind(f, "zupo"); }},
    {"two-player match with two fingers", "[save1]\nbonus2pativv=1\nfirstloadd=0\n", 9, 130,
     match_input(), " touch 1 down",
     [](const nlohmann::json& f, const nlohmann::json&) { return has_kind(f, "zupop2"); }},
    {"two-player match with two controllers", "[save1]\nbonus2pativv=1\nfirstloadd=0\n", 6, 130,
     controller_input(), " pad 1 hold",
     [](const nlohmann::json& f, const nlohmann::json&) { return has_kind(f, "zupop2"); }},
    {"colour pick", "[save1]\ntp=20\nfirstloadd=0\n", 2, 50, colour_pick_input(), " press 300 200",
     [](const nlohmann::json& f, const nlohmann::json& first) {
         return f["state"]["cred"] != first["state"]["cred"];
     }},
};

// A controller SDL knows a mapping for, the joysticks started first.
SDL_Joystick* plug_pad() {
    EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    return attach_virtual_pad();
}

class replay : public headless_run {
  protected:
    // Plays in a window, pushing `input` (and `noise` every few frames), and
    // writes the trace with its draws.
    int play(const cli_options& o, const std::vector<sdl_input>& input, int frames,
             const fs::path& trace, bool noise = false) {
        std::ofstream out(trace, std::ios::binary);
        trace_writer writer(out, true);
        int index = 0;
        std::mt19937 rng(5);
        // The dummy driver's window never has the focus, which SDL's
        // controller events otherwise wait for.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        std::vector<SDL_Joystick*> pads; // SDL_Quit at the end lets them go
        loop_options also;
        also.frames = frames;
        also.before_frame = [&](world& wd, std::int64_t) {
            if (index == 0) world_host(wd).record_draws(true);
            // Events pushed now are taken before the next frame.
            for (const sdl_input& in : input) {
                if (in.frame != index + 1) continue;
                if (in.kind == w::pad_plug) {
                    pads.push_back(plug_pad());
                } else if (in.kind == w::pad_down || in.kind == w::pad_up) {
                    SDL_JoystickSetVirtualButton(pads.at(static_cast<std::size_t>(in.pad)),
                                                 in.button, in.kind == w::pad_down);
                } else if (in.kind == w::pad_tap) {
                    // Quicker than a frame: only events can say it.
                    SDL_Event e{};
                    e.cbutton.which =
                        SDL_JoystickInstanceID(pads.at(static_cast<std::size_t>(in.pad)));
                    e.cbutton.button = static_cast<Uint8>(in.button);
                    e.type = SDL_CONTROLLERBUTTONDOWN;
                    SDL_PushEvent(&e);
                    e.type = SDL_CONTROLLERBUTTONUP;
                    SDL_PushEvent(&e);
                } else {
                    push(in);
                }
            }
            if (noise && index % 4 == 0) {
                const double x = std::uniform_real_distribution<double>(0, 480)(rng);
                const double y = std::uniform_real_distribution<double>(0, 800)(rng);
                const auto kind = index % 8 == 0 ? w::mouse_down : w::mouse_up;
                push({0, kind, x, y});
                push({0, index % 8 == 0 ? w::finger_down : w::finger_up, y / 2, x, 3});
                push({0, index % 8 == 0 ? w::key_down : w::key_up, 0, 0, 0, SDLK_z});
            }
            ++index;
        };
        also.after_step = [&](world& wd) { writer.write_frame(wd); };
        const int status = run_windowed_game(o, also);
        writer.flush();
        return status;
    }
};

TEST_F(replay, a_recorded_window_game_plays_again_to_the_same_trace) {
    for (const scenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        fs::remove_all(dir_ / "data");
        fs::create_directories(dir_ / "data");
        std::ofstream(dir_ / "data/recordes.ini") << s.records;

        cli_options o;
        o.data_dir = dir_ / "data";
        o.record = dir_ / "game.replay";
        o.seed = s.seed;
        o.window_width = window_w;
        o.window_height = window_h;
        o.mute = true;
        const fs::path played = dir_ / "played.jsonl";
        ASSERT_EQ(play(o, s.input, s.frames, played), 0);
        const std::string trace = read(played);
        const std::string recorded = read(*o.record);
        EXPECT_NE(recorded.find(s.replay_holds), std::string::npos) << recorded;
        {
            std::istringstream lines(trace);
            std::string line;
            std::getline(lines, line);
            const auto first = nlohmann::json::parse(line);
            bool seen = false;
            while (!seen && std::getline(lines, line))
                seen = s.seen(nlohmann::json::parse(line), first);
            EXPECT_TRUE(seen) << "the game did not play what the scenario is for";
        }

        // Headless, from the file alone: its seed, size, records and length.
        const fs::path again = dir_ / "again.jsonl";
        ASSERT_EQ(run("--headless --input " + o.record->string() + " --trace " + again.string() +
                      " --trace-draw"),
                  0)
            << err;
        EXPECT_TRUE(read(again) == trace) << "the headless replay's trace differs";

        // In a window, with live input pushed all along, on the folder of the
        // player's records, which stays as it was.
        const std::string kept = read(dir_ / "data/recordes.ini");
        if (s.saved) {
            EXPECT_NE(kept.find(s.saved), std::string::npos) << kept;
        }
        cli_options r;
        r.replay = o.record;
        r.data_dir = dir_ / "data";
        r.mute = true;
        const fs::path watched = dir_ / "watched.jsonl";
        ASSERT_EQ(play(r, {}, 0, watched, true), 0);
        EXPECT_TRUE(read(watched) == trace) << "the window's replay trace differs";
        EXPECT_EQ(read(dir_ / "data/recordes.ini"), kept);
    }
}

TEST_F(replay, backspace_leaves_a_replay_in_the_window) {
    const fs::path file = dir_ / "long.replay";
    std::ofstream(file) << "skyzupo replay 1\nseed 3\nscreen 480 800\nrecord firstloadd 0\n"
                           "5 press 240 700\n6 release\nend 900\n";
    cli_options r;
    r.replay = file;
    r.data_dir = dir_ / "data";
    r.mute = true;
    const std::vector<sdl_input> leave = {{30, w::key_down, 0, 0, 0, SDLK_BACKSPACE},
                                          {31, w::key_up, 0, 0, 0, SDLK_BACKSPACE}};
    ASSERT_EQ(play(r, leave, 0, dir_ / "t.jsonl"), 0);
    const std::string trace = read(dir_ / "t.jsonl");
    const auto frames = std::count(trace.begin(), trace.end(), '\n');
    EXPECT_GT(frames, 25);
    EXPECT_LT(frames, 100) << "the replay ran on past the Backspace";
    EXPECT_FALSE(fs::exists(dir_ / "data/recordes.ini")) << "leaving saved into the player's file";
}

} // namespace
} // namespace sky::test

namespace sky::test {
namespace {

// A replay as the game writes it; the cases below damage it one way each.
const std::string good_replay = "skyzupo replay 1\n"
                                "seed 4\n"
                                "screen 480 800\n"
                                "record tp 3\n"
                                "0 press 240 700\n"
                                "4 release\n"
                                "end 30\n";

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

TEST_F(headless_run, a_replay_plays_as_input_and_a_bad_one_is_refused_with_one_message) {
    const fs::path good = file("good.replay", good_replay);
    ASSERT_EQ(run("--headless --input " + good.string() + " --trace " + (dir_ / "t").string()), 0)
        << err;
    const std::string trace = read(dir_ / "t");
    EXPECT_EQ(std::count(trace.begin(), trace.end(), '\n'), 30)
        << "a replay runs the frames it says";

    struct bad_case {
        const char* what;
        std::string text;
        const char* message; // part of the one line printed
    };
    const bad_case cases[] = {
        {"another version", replaced(good_replay, "replay 1", "replay 2"), "version 2"},
        {"no version", replaced(good_replay, "replay 1", "replay"), "not a replay"},
        {"cut short", replaced(good_replay, "end 30\n", ""), "cut short"},
        {"cut mid-line", good_replay.substr(0, good_replay.find("4 rel") + 3), "cut short"},
        {"no seed", replaced(good_replay, "seed 4\n", ""), "before the seed"},
        {"bad seed", replaced(good_replay, "seed 4", "seed -4"), "bad seed"},
        {"bad screen", replaced(good_replay, "screen 480 800", "screen 48 800"), "screen size"},
        {"unknown record", replaced(good_replay, "record tp", "record xp"), "record key"},
        {"bad record value", replaced(good_replay, "record tp 3", "record tp x"), "record value"},
        {"header line among the input", replaced(good_replay, "4 release", "seed 5"),
         "among the input"},
        {"bad input line", replaced(good_replay, "4 release", "4 jump"), "unknown verb"},
        {"bad pad line", replaced(good_replay, "4 release", "4 pad 3 down"), "outside 1..2"},
        {"input after the end", replaced(good_replay, "4 release", "30 release"),
         "after the last frame"},
        {"a line after the end", good_replay + "31 release\n", "after the end line"},
        {"bad frame count", replaced(good_replay, "end 30", "end many"), "frame count"},
    };
    for (const bad_case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path f = file("bad.replay", c.text);
        for (const std::string how : {"--headless --input ", "--replay "}) {
            SCOPED_TRACE(how);
            EXPECT_EQ(run(how + f.string() + data()), 2);
            EXPECT_NE(err.find(c.message), std::string::npos) << err;
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        }
    }
    // Options that do not go with a replay in the window.
    for (const std::string& with :
         {std::string("--headless --frames 5"), "--record " + (dir_ / "r").string()}) {
        SCOPED_TRACE(with);
        EXPECT_EQ(run("--replay " + good.string() + " " + with + data()), 2);
        EXPECT_NE(err.find("--replay"), std::string::npos) << err;
    }
    // The good one plays in a window (SDL's dummy driver) to its end.
    EXPECT_EQ(run("--replay " + good.string() + " --mute" + data()), 0) << err;
    EXPECT_FALSE(fs::exists(dir_ / "data/recordes.ini")) << "a replay wrote the record file";

    // An input script is no replay to watch, though a headless run takes it.
    const fs::path script = file("script.txt", "0 press 240 700\n4 release\n");
    EXPECT_EQ(run("--replay " + script.string() + data()), 2);
    EXPECT_NE(err.find("not a replay"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(run("--headless --frames 10 --input " + script.string() + data()), 0) << err;
}

} // namespace
} // namespace sky::test

namespace sky::test {
namespace {

TEST_F(headless_run, a_headless_run_records_what_its_script_gave) {
    // Flights and game-over panels (which save), with two fingers at once,
    // keys and taps of one frame.
    std::string script = "5 tap 240 700\n"
                         "10 touch 3 down 60 60\n"
                         "14 key Z\n"
                         "20 press 100.25 100.125\n20 release\n"
                         "30 touch 3 up\n";
    for (int f = 40; f < 400; f += 9)
        script += f % 2 ? std::to_string(f) + " tap 240 300\n"
                        : std::to_string(f) + " touch 2 down 200 300\n" + std::to_string(f + 1) +
                              " touch 2 up\n";
    const fs::path input = file("play.txt", script);
    std::ofstream(dir_ / "data/recordes.ini") << "[save1]\ntp=3\nfirstloadd=0\n";
    const fs::path replay = dir_ / "play.replay";
    ASSERT_EQ(run("--headless --frames 420 --input " + input.string() + " --record " +
                  replay.string() + " --trace " + (dir_ / "a").string() + " --trace-draw" + data()),
              0)
        << err;
    ASSERT_NE(read(dir_ / "data/recordes.ini").find("tp=4"), std::string::npos) << "the run saves";
    EXPECT_NE(read(replay).find("\nseed "), std::string::npos) << "a seed from the clock is kept";
    // Replayed beside a record file that says otherwise: the replay starts
    // from the records it holds and writes none.
    const std::string other = "[save1]\ntp=50\nfirstloadd=0\nbonus2pativv=1\n";
    std::ofstream(dir_ / "data/recordes.ini") << other;
    ASSERT_EQ(run("--headless --input " + replay.string() + " --trace " + (dir_ / "b").string() +
                  " --trace-draw" + data()),
              0)
        << err;
    EXPECT_TRUE(read(dir_ / "a") == read(dir_ / "b")) << "the replay's trace differs";
    EXPECT_EQ(read(dir_ / "data/recordes.ini"), other);
}

} // namespace
} // namespace sky::test
