// Scripted input through the real binary: touch points beyond the first.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "binary_fixture.hpp"

namespace sky::test {
namespace {

using headless_input = headless_run;

// The "sounds" of every frame of a trace, by frame.
std::vector<nlohmann::json> sounds_by_frame(const std::string& trace) {
    std::vector<nlohmann::json> out;
    std::istringstream lines(trace);
    std::string line;
    while (std::getline(lines, line))
        out.push_back(nlohmann::json::parse(line).at("sounds"));
    return out;
}

TEST_F(headless_input, a_second_finger_flaps_while_the_first_rests) {
    // Frame 40 uses press with no release after it, so touch point 0 is still down when point 1
    // lands at frame 50. A tap would lift again one frame later and leave no finger resting.
    const fs::path script = file("fingers.txt", "20 tap 240 700\n40 press 240 300\n"
                                                "50 touch 1 down 240 300\n51 touch 1 up\n");
    const fs::path trace = dir_ / "t.jsonl";
    ASSERT_EQ(run("--headless --frames 60 --seed 3 --input " + script.string() + " --trace " +
                  trace.string() + data()),
              0)
        << err;
    const auto sounds = sounds_by_frame(read(trace));
    ASSERT_EQ(sounds.size(), 60u);
    // The whole sound list of a frame is compared, so a bump played together with another sound
    // does not match.
    const nlohmann::json bump = nlohmann::json::array({"bump"});
    EXPECT_EQ(sounds[20], bump) << "the start tap";
    EXPECT_EQ(sounds[40], bump) << "the resting finger's own landing";
    EXPECT_EQ(sounds[50], bump) << "touch point 1 lands: a flap";
    // The total catches extra flaps that the three indexed checks miss, such as one on the lift at
    // frame 51.
    int flaps = 0;
    for (const auto& s : sounds)
        flaps += s == bump;
    EXPECT_EQ(flaps, 3);
}

} // namespace
} // namespace sky::test
