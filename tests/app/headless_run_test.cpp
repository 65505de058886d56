// The headless contract, through the real binary: what tests, replays and bug
// reports rely on.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "binary_fixture.hpp"

namespace sky::test {
namespace {

TEST_F(headless_run, bad_input_is_refused_before_anything_runs) {
    const fs::path script = file("bad.txt", "0 tap 240 700\n# fine so far\n3 jump 1 2\n");
    const fs::path trace = dir_ / "t.jsonl";
    // The window sizes break one limit at a time: 119x800 fails on its width alone, 480x199 on its
    // height alone, and 480x16385 is one too tall. Minus zero is refused both as a frame count and
    // inside FRAME:FILE, although its value is 0.
    const struct {
        std::string args;
        std::string says;
    } cases[] = {
        {"--headless --frames 5 --input " + script.string() + " --trace " + trace.string(),
         "bad.txt:3: unknown verb"},
        {"--headless --frames 5 --bogus", "bogus"},
        {"--headless --frames -3", "frames"},
        {"--headless", "--frames"},
        {"--headless --frames 5 --seed abc", "--seed"},
        {"--headless --frames 5 --input " + (dir_ / "missing.txt").string(), "missing.txt"},
        {"--window 12by40", "\"12by40\" is not WIDTHxHEIGHT"},
        {"--window 480x", "is not WIDTHxHEIGHT"},
        // A size of the right form is refused for what it is, not its form.
        {"--window 100x100", "\"100x100\" is smaller than the 120 x 200 minimum"},
        {"--window 119x800", "smaller than the 120 x 200 minimum"},
        {"--window 480x199", "smaller than the 120 x 200 minimum"},
        {"--window 480x16385", "larger than the 16384 x 16384 maximum"},
        {"--headless --frames 5 --screenshot nothing", "--screenshot"},
        {"--frames 5", "--headless"},
        // Empty values (an unset shell variable) are never "not given".
        {"--headless --frames 5 --data-dir ''", "--data-dir: the value is empty"},
        {"--headless --frames 5 --seed ''", "--seed: the value is empty"},
        {"--headless --frames 5 --window ''", "--window: the value is empty"},
        {"--headless --frames ''", "--frames: the value is empty"},
        {"--headless --frames 5 --trace ''", "--trace: the value is empty"},
        {"--headless --frames -0", "--frames"},
        {"--headless --frames 5 --screenshot -0:x.png", "--screenshot"},
    };
    for (const auto& c : cases) {
        // The case with its own empty --data-dir runs without the fixture's data(), so that the
        // empty value is the only one given.
        const bool own_dir = c.args.find("--data-dir") != std::string::npos;
        EXPECT_EQ(run(c.args + (own_dir ? "" : data())), 2) << c.args;
        EXPECT_NE(err.find(c.says), std::string::npos) << c.args << "\n" << err;
        EXPECT_FALSE(fs::exists(trace)) << "no trace is written: " << c.args;
    }
    // The minimum itself is a size the game runs at.
    EXPECT_EQ(run("--headless --frames 1 --window 120x200" + data()), 0) << err;
}

// An empty XDG_DATA_HOME counts as unset, so the records path falls under HOME's .local/share.
// Setting both variables keeps the expected path the same on every machine.
TEST_F(headless_run, help_and_version) {
    EXPECT_EQ(run("--help", "HOME=/home/player XDG_DATA_HOME="), 0);
    const std::string help = read(dir_ / "stdout.txt");
    EXPECT_NE(help.find("--headless"), std::string::npos);
    // The space after each placeholder is part of the match: "--frames N " is not found if the
    // help shows a longer word there, such as NUMBER.
    for (const char* named : {"--frames N ", "--seed S ", "--data-dir DIR ", "--input FILE ",
                              "--trace FILE ", "--window WxH ", "--screenshot FRAME:FILE "})
        EXPECT_NE(help.find(named), std::string::npos) << named << "\n" << help;
    EXPECT_EQ(help.find("TEXT"), std::string::npos) << help;
    EXPECT_NE(help.find("Records: /home/player/.local/share/mossworks/skyzupo/recordes.ini"),
              std::string::npos)
        << help;
    EXPECT_EQ(run("--version"), 0);
    EXPECT_NE(read(dir_ / "stdout.txt").find("skyzupo 1.0.21"), std::string::npos);
}

// Three runs share one script and differ only in their seed: 5, 5 and 6. The first two traces must
// match in every byte, draw data included; the third must differ, or a game that ignored --seed
// would pass.
TEST_F(headless_run, a_seeded_run_repeats_byte_for_byte) {
    const fs::path script = file("play.txt", "0 tap 240 700\n20 tap 240 300\n35 tap 240 300\n"
                                             "50 key Z\n60 touch 1 down 100 100\n61 touch 1 up\n");
    std::string traces[3];
    const char* seeds[] = {"5", "5", "6"};
    for (int i = 0; i < 3; ++i) {
        // Records saved by one run could change the next one's trace, so each run starts from an
        // empty data directory.
        fs::remove_all(dir_ / "data");
        fs::create_directories(dir_ / "data");
        const fs::path trace = dir_ / ("t" + std::to_string(i) + ".jsonl");
        ASSERT_EQ(run("--headless --frames 200 --seed " + std::string(seeds[i]) + " --input " +
                      script.string() + " --trace " + trace.string() + " --trace-draw" + data()),
                  0)
            << err;
        traces[i] = read(trace);
    }
    // Two empty traces would compare equal, so the first must be known to hold text.
    ASSERT_FALSE(traces[0].empty());
    EXPECT_EQ(traces[0], traces[1]);
    EXPECT_NE(traces[0], traces[2]) << "another seed, another game";
}

// Frames are numbered from 0 without gaps: n is the count of lines already read, so the first line
// must say frame 0 and the last of the 30 must say 29.
TEST_F(headless_run, the_trace_has_one_line_per_frame_with_the_documented_names) {
    const fs::path trace = dir_ / "t.jsonl";
    ASSERT_EQ(
        run("--headless --frames 30 --seed 1 --trace " + trace.string() + " --trace-draw" + data()),
        0)
        << err;
    std::istringstream lines(read(trace));
    std::string line;
    int n = 0;
    while (std::getline(lines, line)) {
        const auto j = nlohmann::json::parse(line);
        EXPECT_EQ(j.at("frame"), n);
        for (const char* k : {"state", "entities", "sounds", "storage", "banner", "draw"})
            EXPECT_TRUE(j.contains(k)) << k;
        EXPECT_TRUE(j["state"].contains("podemover"));
        EXPECT_TRUE(j["state"]["padrao1t"].is_array());
        for (const auto& e : j["entities"])
            for (const char* k :
                 {"id", "kind", "x", "y", "hspeed", "vspeed", "gravity", "gravity_direction",
                  "friction", "image_index", "visible", "bbox", "alarm", "fields"})
                EXPECT_TRUE(e.contains(k)) << k;
        ++n;
    }
    EXPECT_EQ(n, 30);
}

// An early end is still a success: the status is 0, the quitting frame gets its own trace line,
// and recordes.ini is on disk once the process has ended.
TEST_F(headless_run, the_run_ends_early_when_the_game_quits) {
    const fs::path script = file("quit.txt", "5 key BACKSPACE\n");
    const fs::path trace = dir_ / "t.jsonl";
    ASSERT_EQ(run("--headless --frames 100 --input " + script.string() + " --trace " +
                  trace.string() + data()),
              0)
        << err;
    std::istringstream lines(read(trace));
    std::string line;
    int n = 0;
    while (std::getline(lines, line))
        ++n;
    EXPECT_EQ(n, 6) << "frames 0 to 5, the last one quitting";
    EXPECT_NE(read(dir_ / "data" / "recordes.ini").find("firstloadd=1"), std::string::npos);
}

TEST_F(headless_run, smoke_ninety_frames_through_the_sdl_renderer) {
    // The title, a start tap and a few flaps, drawn by SDL's software renderer.
    const fs::path script = file("play.txt", "10 tap 240 700\n25 tap 240 300\n40 tap 240 300\n"
                                             "55 key Z\n70 tap 240 300\n");
    const fs::path trace = dir_ / "t.jsonl";
    const fs::path shot = dir_ / "frame89.png";
    ASSERT_EQ(run("--headless --frames 90 --seed 2 --input " + script.string() + " --trace " +
                  trace.string() + " --screenshot 89:" + shot.string() + " --window 540x900" +
                  data()),
              0)
        << err;
    std::istringstream lines(read(trace));
    std::string line, last;
    int n = 0;
    bool flapped = false;
    while (std::getline(lines, line)) {
        const auto j = nlohmann::json::parse(line);
        for (const auto& s : j["sounds"])
            flapped |= s == "bump";
        last = line;
        ++n;
    }
    EXPECT_EQ(n, 90);
    EXPECT_TRUE(flapped) << "the start tap flaps";
    const auto final_frame = nlohmann::json::parse(last);
    EXPECT_EQ(final_frame["state"]["podemover"], 1) << "the game is under way";
    // A PNG of the composed screen, at the window's size.
    const std::string png = read(shot);
    // The checks below read up to byte 23. A PNG opens with an 8-byte signature, then the IHDR
    // chunk's length and type take 4 bytes each, which puts the width at 16 and the height at 20.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // PNG stores numbers with the high byte first. The casts matter where char is signed: 900 is
    // 00 00 03 84, and 0x84 widened as a negative char would set all the upper bits and spoil 3 *
    // 256 + 132.
    auto be32 = [&](std::size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) |
               (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) |
               static_cast<unsigned char>(png[at + 3]);
    };
    EXPECT_EQ(be32(16), 540u);
    EXPECT_EQ(be32(20), 900u);
}

// A window that cannot be shown ends with status 1, not the 2 of a refused command line, and the
// message must point to --headless.
TEST_F(headless_run, without_a_display_the_window_asks_for_headless) {
    // `timeout` turns a game that runs on unseen into a failure, not a hang.
    for (const std::string env : {
             "env SDL_VIDEODRIVER=x11 DISPLAY=:93 WAYLAND_DISPLAY=", // an X display not there
             "env -u SDL_VIDEODRIVER DISPLAY= WAYLAND_DISPLAY=",     // SDL picks its fallback
         }) {
        // When the 20 seconds run out, timeout itself exits with 124, so a 1 here is not the time
        // limit.
        EXPECT_EQ(run("--mute" + data(), env + " timeout 20"), 1) << env;
        EXPECT_NE(err.find("--headless"), std::string::npos) << env << "\n" << err;
    }
}

} // namespace
} // namespace sky::test
