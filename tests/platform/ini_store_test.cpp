// Records kept as INI text in one string slot (the browser's local storage):
// absent or damaged text reads as defaults, a write changes one line and keeps
// the rest, and a slot that refuses the text keeps the values in memory after
// exactly one warning.
#include "platform/services/ini_store.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace sky {
namespace {

struct store_fixture : testing::Test {
    memory_slot slot;
    std::vector<std::string> warnings;
    ini_store store{slot, [this](const std::string& m) { warnings.push_back(m); }};
};

TEST_F(store_fixture, absent_or_damaged_text_reads_as_defaults) {
    EXPECT_EQ(store.read("save1", "score", -7), -7);
    for (const char* text : {"", "\x01\x02garbage", "[save1\nscore=12", "[save1]\nscore=12abc",
                             "[save1]\nscore=1e999", "[other]\nscore=12"}) {
        slot.text = text;
        EXPECT_EQ(store.read("save1", "score", -7), -7) << text;
    }
    slot.text = "[save1]\r\nscore = 12 ; best\r\n";
    EXPECT_EQ(store.read("save1", "score", -7), 12);
}

TEST_F(store_fixture, a_write_changes_one_line_and_keeps_the_rest) {
    slot.text = "; mine\r\n[keep]\r\nx=1\r\n[save1]\r\nscore=3\r\ntp=2\r\n";
    store.write("save1", "score", 17);
    store.write("save1", "devicerecordd", 0.5);
    EXPECT_EQ(*slot.text,
              "; mine\r\n[keep]\r\nx=1\r\n[save1]\r\nscore=17\r\ntp=2\r\ndevicerecordd=0.5\r\n");
    EXPECT_EQ(store.read("save1", "score", -7), 17);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(store_fixture, a_refused_save_keeps_values_in_memory_after_one_warning) {
    slot.accepts = false;
    store.write("save1", "score", 5);
    store.write("save1", "tp", 1);
    store.write("save1", "score", 6);
    EXPECT_FALSE(slot.text.has_value());
    EXPECT_EQ(store.read("save1", "score", -7), 6);
    EXPECT_EQ(store.read("SAVE1", "TP", -7), 1);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("cannot save records"), std::string::npos) << warnings[0];
    // Room again: the next write saves everything still waiting.
    slot.accepts = true;
    store.write("save1", "xp", 2);
    EXPECT_EQ(*slot.text, "[save1]\nscore=6\ntp=1\nxp=2\n");
}

TEST_F(store_fixture, non_finite_values_are_not_written) {
    store.write("save1", "score", 4);
    store.write("save1", "score", std::numeric_limits<double>::quiet_NaN());
    store.write("save1", "score", std::numeric_limits<double>::infinity());
    EXPECT_EQ(store.read("save1", "score", -7), 4);
    EXPECT_EQ(warnings.size(), 1u);
}

} // namespace
} // namespace sky
