// Two games on one record file, each with its own ini_file: a save never
// lowers the other's record nor loses its games, and one game alone saves
// exactly what it holds.
#include <gtest/gtest.h>

#include "ini_fixture.hpp"
#include "platform/sdl/background_ini_file.hpp"
#include "platform/services/ini_file.hpp"

namespace sky {
namespace {

using namespace sky::test;

class ini_file_merge : public ini_file_test {
  protected:
    // Start-up: both games read the same file.
    void both_read(ini_file& a, ini_file& b) {
        for (ini_file* f : {&a, &b}) {
            EXPECT_EQ(f->read("save1", "score", 1), 3);
            EXPECT_EQ(f->read("save1", "tp", 0), 10);
        }
    }
};

TEST_F(ini_file_merge, neither_game_lowers_the_others_record_or_xp) {
    put("[save1]\nscore=3\ntp=10\n");
    ini_file a(file_), b(file_);
    both_read(a, b);
    // b flies a record of 50 in one game; a, which still holds 3, ends a game.
    b.write("save1", "score", 50, merge_rule::highest);
    b.write("save1", "tp", 11, merge_rule::count);
    a.write("save1", "score", 3, merge_rule::highest);
    a.write("save1", "tp", 11, merge_rule::count);
    EXPECT_EQ(contents(), "[save1]\nscore=50\ntp=12\n");
    // And on: each game's later games still count once.
    b.write("save1", "tp", 12, merge_rule::count);
    a.write("save1", "tp", 12, merge_rule::count);
    a.write("save1", "tp", 13, merge_rule::count);
    EXPECT_EQ(contents(), "[save1]\nscore=50\ntp=15\n");
}

TEST_F(ini_file_merge, a_reset_here_stands_and_a_key_unchanged_here_keeps_the_others) {
    put("[save1]\nscore=30\ntp=10\nfirstloadd=1\n");
    ini_file a(file_), b(file_);
    EXPECT_EQ(a.read("save1", "score", 1), 30);
    EXPECT_EQ(b.read("save1", "score", 1), 30);
    EXPECT_EQ(b.read("save1", "firstloadd", 1), 1);
    // The reset button: 1, read back.
    a.write("save1", "score", 1, merge_rule::highest);
    EXPECT_EQ(a.read("save1", "score", 1), 1);
    // b saves the record it read, unchanged: a's reset stays.
    b.write("save1", "score", 30, merge_rule::highest);
    EXPECT_EQ(contents(), "[save1]\nscore=1\ntp=10\nfirstloadd=1\n");
    // Other keys replace as they always did.
    a.write("save1", "firstloadd", 0);
    b.write("save1", "firstloadd", 1);
    EXPECT_EQ(contents(), "[save1]\nscore=1\ntp=10\nfirstloadd=1\n");
}

TEST_F(ini_file_merge, a_frame_kept_again_while_the_writer_saves_counts_once) {
    put("[save1]\ntp=10\n");
    ini_file other(file_);
    EXPECT_EQ(other.read("save1", "tp", 0), 10);
    ini_file game(file_);
    EXPECT_EQ(game.read("save1", "tp", 0), 10);
    // A batch is taken, then the next frame keeps the key again before that
    // batch reaches the disk: the second save must add one game, not two.
    game.keep("save1", "tp", 11, merge_rule::count);
    const ini_file::kept_values first = game.kept();
    game.keep("save1", "tp", 12, merge_rule::count);
    other.write("save1", "tp", 15, merge_rule::count); // five games elsewhere
    game.save(first);
    EXPECT_EQ(contents(), "[save1]\ntp=16\n");
    game.save(game.kept());
    EXPECT_EQ(contents(), "[save1]\ntp=17\n");

    // Two batches taken before the first is saved: each game counts once.
    game.keep("save1", "tp", 13, merge_rule::count);
    const ini_file::kept_values second = game.kept();
    game.keep("save1", "tp", 14, merge_rule::count);
    const ini_file::kept_values third = game.kept();
    game.keep("save1", "tp", 15, merge_rule::count);
    game.save(second);
    EXPECT_EQ(contents(), "[save1]\ntp=18\n");
    game.save(third);
    EXPECT_EQ(contents(), "[save1]\ntp=19\n");
    game.save(game.kept());
    EXPECT_EQ(contents(), "[save1]\ntp=20\n");
}

TEST_F(ini_file_merge, the_background_writer_merges_too) {
    put("[save1]\nscore=3\ntp=10\n");
    ini_file other(file_);
    EXPECT_EQ(other.read("save1", "tp", 0), 10);
    {
        background_ini_file game(file_);
        EXPECT_EQ(game.read("save1", "score", 1), 3);
        EXPECT_EQ(game.read("save1", "tp", 0), 10);
        other.write("save1", "score", 20, merge_rule::highest);
        other.write("save1", "tp", 11, merge_rule::count);
        game.write("save1", "score", 3, merge_rule::highest);
        game.write("save1", "tp", 11, merge_rule::count);
        game.commit();
    }
    EXPECT_EQ(contents(), "[save1]\nscore=20\ntp=12\n");
}

} // namespace
} // namespace sky
