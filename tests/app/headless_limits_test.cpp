// Numbers out of range and files that cannot be written, through the real
// binary: bad input exits 2 naming where it was, a failed write exits 1
// with one message.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "binary_fixture.hpp"

namespace sky::test {
namespace {

using headless_limits = headless_run;

// Feeds the real binary numbers outside its limits and output paths it cannot write to, then
// checks the exit code and the error text. Each case becomes one command line for run(), which
// returns the exit code, and err then holds what the binary printed. Bad input must give 2 and a
// failed write 1, so a caller can tell them apart. The write tests also count newlines in err,
// since one failure must give one message.
TEST_F(headless_limits, numbers_out_of_range_are_bad_input) {
    const struct {
        std::string script; // empty: no --input
        std::string args;
        // Text that err must contain. "big.txt:2:" puts the fault on the second script line, so
        // the good first line must have been accepted.
        std::string says;
    } cases[] = {
        {"", "--frames 99999999999999999999", "--frames"},
        {"", "--frames 9223372036854775808", "1 to 1000000000"},
        {"", "--frames 1000000001", "1 to 1000000000"},
        {"", "--frames 5 --screenshot 9223372036854775807:x.png", "--screenshot"},
        {"0 tap 240 700\n9223372036854775807 tap 240 700\n", "--frames 5", "big.txt:2:"},
        {"9223372036854775807 key Z\n", "--frames 5", "big.txt:1: bad frame number"},
        {"3 press 1e400 2\n", "--frames 5", "big.txt:1: bad coordinates"},
    };
    for (const auto& c : cases) {
        std::string args = "--headless " + c.args;
        if (!c.script.empty()) args += " --input " + file("big.txt", c.script).string();
        EXPECT_EQ(run(args + data()), 2) << args;
        EXPECT_NE(err.find(c.says), std::string::npos) << args << "\n" << err;
    }
    EXPECT_EQ(run("--headless --frames 1000000000 --input " +
                  file("quit.txt", "2 key BACKSPACE\n").string() + data()),
              0)
        << "the longest run is allowed (this one quits at frame 2)\n"
        << err;
}

// Writes to /dev/full fail with "No space left on device" although opening it works, so the
// failure comes after a good open. The three cases fail during a long trace, at the end of a short
// one, and in a screenshot.
TEST_F(headless_limits, a_trace_or_screenshot_that_cannot_be_written_fails_with_one_message) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    for (const std::string args : {"--frames 300 --trace /dev/full --trace-draw",
                                   "--frames 2 --trace /dev/full", // fails only at the end
                                   "--frames 3 --screenshot 1:/dev/full"}) {
        EXPECT_EQ(run("--headless " + args + data()), 1) << args;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << args << "\n" << err;
        EXPECT_NE(err.find("/dev/full: No space left on device"), std::string::npos) << args << "\n"
                                                                                     << err;
    }
}

// Here the open itself fails, as the folders above the file do not exist.
TEST_F(headless_limits, a_trace_or_screenshot_into_a_missing_folder_fails_with_the_reason) {
    const std::string missing = (dir_ / "no" / "such").string();
    for (const std::string& args : {"--frames 3 --trace " + missing + "/t.jsonl",
                                    "--frames 3 --screenshot 1:" + missing + "/s.png"}) {
        EXPECT_EQ(run("--headless " + args + data()), 1) << args;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << args << "\n" << err;
        EXPECT_NE(err.find(missing + "/"), std::string::npos) << args << "\n" << err;
        EXPECT_NE(err.find(": No such file or directory"), std::string::npos) << args << "\n"
                                                                              << err;
    }
}

} // namespace
} // namespace sky::test
