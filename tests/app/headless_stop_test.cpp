// A stop from the system (SIGTERM, as a desktop session logging out sends)
// through the real binary: the game saves what quitting saves, then ends
// normally.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <unistd.h>

#include "binary_fixture.hpp"

namespace sky::test {
namespace {

using headless_stop = headless_run;

TEST_F(headless_stop, sigterm_with_the_panel_up_saves_the_game_and_exits_0) {
    // The start tap, then a fall to the floor: the panel is up within 100
    // frames and stays; the run would last for hours.
    const fs::path script = file("fall.txt", "5 tap 240 700\n");
    const std::string data_dir = (dir_ / "data").string();
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::execl(SKYZUPO_BINARY, "skyzupo", "--headless", "--frames", "900000000", "--seed", "3",
                "--input", script.c_str(), "--data-dir", data_dir.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself: nothing was saved";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string ini = read(dir_ / "data" / "recordes.ini");
    EXPECT_NE(ini.find("score=1"), std::string::npos) << ini;
    EXPECT_NE(ini.find("tp=1"), std::string::npos) << "the game counted into the XP\n" << ini;
}

} // namespace
} // namespace sky::test
