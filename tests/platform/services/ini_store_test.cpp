// Records kept as INI text in one string slot (the browser's local storage):
// absent or damaged text reads as defaults, a write changes one line and keeps
// the rest, and a slot that refuses the text keeps the values in memory after
// exactly one warning.
#include "platform/services/ini_store.hpp"

#include "platform/services/record_disk.hpp"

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

TEST_F(store_fixture, two_tabs_keep_each_others_records_and_games) {
    slot.text = "[save1]\nscore=3\ntp=10\n";
    ini_store other{slot, [this](const std::string& m) { warnings.push_back(m); }};
    for (ini_store* s : {&store, &other}) {
        EXPECT_EQ(s->read("save1", "score", 1), 3);
        EXPECT_EQ(s->read("save1", "tp", 0), 10);
    }
    other.write("save1", "score", 50, merge_rule::highest);
    other.write("save1", "tp", 11, merge_rule::count);
    store.write("save1", "score", 3, merge_rule::highest);
    store.write("save1", "tp", 11, merge_rule::count);
    EXPECT_EQ(*slot.text, "[save1]\nscore=50\ntp=12\n");
    // A save that could not be made merges its whole change once it can.
    slot.accepts = false;
    store.write("save1", "tp", 12, merge_rule::count);
    store.write("save1", "tp", 13, merge_rule::count);
    slot.accepts = true;
    other.write("save1", "tp", 12, merge_rule::count);
    store.write("save1", "score", 3, merge_rule::highest);
    EXPECT_EQ(*slot.text, "[save1]\nscore=50\ntp=15\n");
}

TEST_F(store_fixture, a_refresh_takes_in_the_other_tabs_save_and_keeps_our_change) {
    slot.text = "[save1]\nscore=3\ntp=10\n";
    ini_store other{slot};
    EXPECT_EQ(store.read("save1", "tp", 0), 10);
    EXPECT_EQ(store.read("save1", "score", 1), 3);
    EXPECT_EQ(other.read("save1", "tp", 0), 10);
    other.write("save1", "tp", 25, merge_rule::count);
    other.write("save1", "score", 50, merge_rule::highest);
    // Here one game was played and not yet saved (a time-out keeps it in memory).
    EXPECT_EQ(store.refresh("save1", "tp", merge_rule::count, 11), 26);
    EXPECT_EQ(store.refresh("save1", "score", merge_rule::highest, 3), 50);
    EXPECT_EQ(store.refresh("save1", "xp", merge_rule::count, 4), 4) << "not stored: ours";
    // Our change counts from the refresh now: the save adds the one game once.
    store.write("save1", "tp", 26, merge_rule::count);
    EXPECT_EQ(*slot.text, "[save1]\nscore=50\ntp=26\n");
}

TEST_F(store_fixture, a_text_above_64_kib_is_neither_read_nor_written) {
    const std::string big = "[save1]\nscore=40\ntp=9\n; " + std::string(4'500'000, 'x') + "\n";
    slot.text = big;
    EXPECT_EQ(store.read("save1", "score", 1), 1);
    EXPECT_EQ(store.read("save1", "tp", 0), 0);
    store.write("save1", "tp", 1, merge_rule::count);
    store.write("save1", "score", 2, merge_rule::highest);
    EXPECT_EQ(*slot.text, big);
    EXPECT_EQ(store.read("save1", "tp", 0), 1) << "the game plays on with its own values";
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("64 KiB"), std::string::npos) << warnings[0];
    // Just at the limit is still ours; a write that would pass it is refused.
    std::string edge = "[save1]\ntp=1\n;";
    edge += std::string(record_disk::max_size - edge.size(), 'y');
    slot.text = edge;
    ini_store fresh{slot, [this](const std::string& m) { warnings.push_back(m); }};
    EXPECT_EQ(fresh.read("save1", "tp", 0), 1);
    fresh.write("save1", "tp", 10);
    EXPECT_EQ(*slot.text, edge);
    EXPECT_EQ(warnings.size(), 2u);
}

} // namespace
} // namespace sky
