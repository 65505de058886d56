// Two real games on one data folder, as two windows of the desktop game are:
// each reads the records at start-up and keeps its game in memory until it
// quits; whichever quits first, neither lowers the other's record nor loses
// its games.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "binary_fixture.hpp"

namespace sky::test {
namespace {

using two_games = headless_run;

struct game {
    pid_t pid = -1;
    fs::path read_mark, panel_mark; // screenshots: started, and at the panel
};

// A long run that shows a screenshot at frame 1 (after start-up has read the
// records) and one once its panel has counted the score up.
game start(const fs::path& dir, const std::string& name, const char* seed, const fs::path& script,
           int panel_frame) {
    game g;
    g.read_mark = dir / (name + "-read.png");
    g.panel_mark = dir / (name + "-panel.png");
    const std::vector<std::string> args = {
        "skyzupo",      "--headless",
        "--frames",     "1000000000",
        "--seed",       seed,
        "--input",      script.string(),
        "--data-dir",   (dir / "data").string(),
        "--screenshot", "1:" + g.read_mark.string(),
        "--screenshot", std::to_string(panel_frame) + ":" + g.panel_mark.string()};
    g.pid = ::fork();
    if (g.pid != 0) return g;
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    const int out = ::open((dir / (name + "-stderr.txt")).c_str(), O_WRONLY | O_CREAT, 0644);
    ::dup2(out, 2);
    ::execv(SKYZUPO_BINARY, argv.data());
    ::_exit(127);
}

// Waits for a game's screenshot (the game must still be running).
bool reached(const game& g, const fs::path& mark) {
    for (int i = 0; i < 6000; ++i) {
        if (fs::exists(mark)) return true;
        if (::waitpid(g.pid, nullptr, WNOHANG) == g.pid) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// SIGTERM: the game saves what quitting with its panel up saves.
int quit(const game& g) {
    ::kill(g.pid, SIGTERM);
    int status = 0;
    ::waitpid(g.pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(two_games, whichever_quits_first_neither_lowers_the_other) {
    // One game falls at once (score 0); the other flies twelve walls.
    const fs::path fall = file("fall.txt", "30 press 240 700\n34 release\n");
    std::string flight_text;
    for (int f : {30,  60,  92,  121, 136, 163, 200, 229, 256, 291, 320, 335,
                  350, 374, 389, 418, 456, 484, 499, 526, 562, 598, 627, 649})
        flight_text += std::to_string(f) + " tap 240 " + (f == 30 ? "700\n" : "300\n");
    const fs::path flight = file("flight.txt", flight_text);

    for (const bool faller_first : {true, false}) {
        SCOPED_TRACE(faller_first ? "the faller quits first" : "the flyer quits first");
        const fs::path ini = dir_ / "data" / "recordes.ini";
        file("data/recordes.ini", "[save1]\nscore=3\ntp=10\n");
        for (const char* n :
             {"faller-read.png", "faller-panel.png", "flyer-read.png", "flyer-panel.png"})
            fs::remove(dir_ / n);
        const game faller = start(dir_, "faller", "7", fall, 120);
        ASSERT_TRUE(reached(faller, faller.read_mark)) << read(dir_ / "faller-stderr.txt");
        const game flyer = start(dir_, "flyer", "5", flight, 850);
        // Both have read record 3 and XP 10; each plays one game.
        ASSERT_TRUE(reached(flyer, flyer.panel_mark)) << read(dir_ / "flyer-stderr.txt");
        ASSERT_TRUE(reached(faller, faller.panel_mark)) << read(dir_ / "faller-stderr.txt");
        const game& first = faller_first ? faller : flyer;
        const game& second = faller_first ? flyer : faller;
        EXPECT_EQ(quit(first), 0);
        EXPECT_EQ(quit(second), 0);
        const std::string text = read(ini);
        EXPECT_NE(text.find("score=12\n"), std::string::npos) << "the flyer's record\n" << text;
        EXPECT_NE(text.find("tp=12\n"), std::string::npos) << "one game each\n" << text;
    }
}

} // namespace
} // namespace sky::test
