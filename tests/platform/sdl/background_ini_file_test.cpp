// The desktop's record file: a frame's writes go to disk in one replace on
// the writer's thread; reads see them at once; the later frame wins; the
// end waits for the disk.
#include "platform/sdl/background_ini_file.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <limits>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/ini_file.hpp"
#include "platform/services/ini_fixture.hpp"
#include "platform/services/record_disk.hpp"

namespace sky {
namespace {

using namespace sky::test;
using namespace std::chrono_literals;

struct write_op {
    const char* section;
    const char* key;
    double value;
};

// What the game-over hold writes, with a key written twice in the frame.
const std::vector<write_op> hold_writes = {
    {"save1", "score", 12},         {"save1", "tp", 7},           {"save1", "ponewinn", 0},
    {"save1", "ptwowinn", 0},       {"save1", "bonus2pativv", 0}, {"save1", "devicerecordd", 11},
    {"save1", "devicerecordd", 12},
};

std::string text_of(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Stands in the writer's way inside a replace (the temporary file complete,
// the record file not yet replaced): counts the replaces, keeps each
// temporary's text, and while shut holds the writer there until let through.
class gate {
  public:
    bool pass(const fs::path& temp) {
        std::unique_lock hold(mutex_);
        temps_.push_back(text_of(temp));
        changed_.notify_all();
        changed_.wait(hold, [&] { return passed_ < let_through_; });
        ++passed_;
        return allow_;
    }
    void shut() {
        const std::lock_guard hold(mutex_);
        let_through_ = passed_;
    }
    void let_one_through() {
        const std::lock_guard hold(mutex_);
        ++let_through_;
        changed_.notify_all();
    }
    // Opens the gate; `allow` false fails the replaces from now on, as a
    // power cut before the rename would.
    void open(bool allow = true) {
        const std::lock_guard hold(mutex_);
        let_through_ = std::numeric_limits<std::size_t>::max();
        allow_ = allow;
        changed_.notify_all();
    }
    void wait_for_replace(std::size_t n) {
        std::unique_lock hold(mutex_);
        ASSERT_TRUE(changed_.wait_for(hold, 10s, [&] { return temps_.size() >= n; }))
            << "the writer never reached replace " << n;
    }
    std::vector<std::string> temps() {
        const std::lock_guard hold(mutex_);
        return temps_;
    }
    int replaces() { return static_cast<int>(temps().size()); }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t passed_ = 0, let_through_ = std::numeric_limits<std::size_t>::max();
    bool allow_ = true;
    std::vector<std::string> temps_;
};

class background_file : public ini_file_test {
  protected:
    ini_file::rename_gate gate_for(const fs::path& file) {
        const fs::path temp = record_disk::temporary_for(file);
        return [this, temp] { return gate_.pass(temp); };
    }
    gate gate_;
};

TEST_F(background_file, a_frame_s_writes_are_one_replace_with_the_bytes_of_writes_one_by_one) {
    const std::string befores[] = {
        "",
        "; mine\r\n[save1]\r\ntp=3\r\n[other]\r\nx=1\r\n",
        "[save1]\nscore=2 ; best\ndevicerecordd=9\n\n[tools]\nkept=42\n",
    };
    for (const std::string& before : befores) {
        const fs::path one_by_one = dir_ / "one-by-one" / "recordes.ini";
        fs::create_directories(one_by_one.parent_path());
        if (!before.empty()) put(one_by_one, before);
        {
            ini_file at_once(one_by_one);
            for (const write_op& w : hold_writes)
                at_once.write(w.section, w.key, w.value);
        }
        fs::remove(file_);
        if (!before.empty()) put(before);
        const int replaces_before = gate_.replaces();
        {
            background_ini_file records(file_, gate_for(file_));
            for (const write_op& w : hold_writes)
                records.write(w.section, w.key, w.value);
            std::this_thread::sleep_for(20ms); // a writer that ran early would have by now
            EXPECT_EQ(contents(), before) << "nothing reaches the disk before the frame's end";
            EXPECT_EQ(records.read("save1", "score", no_value), 12);
            EXPECT_EQ(records.read("SAVE1", "devicerecordd", no_value), 12);
            records.commit();
            records.flush();
            EXPECT_EQ(gate_.replaces() - replaces_before, 1) << "one replace for the frame";
            EXPECT_EQ(contents(), contents(one_by_one)) << before;
            EXPECT_EQ(entries(dir_),
                      (std::vector<std::string>{lock_name, "one-by-one", "recordes.ini"}))
                << "no temporary left";
        }
        fs::remove_all(one_by_one.parent_path());
    }
}

TEST_F(background_file, a_later_frame_wins_on_disk_and_reads_see_it_before_the_writer_ends) {
    put("[save1]\nscore=1\n");
    background_ini_file records(file_, gate_for(file_));
    gate_.shut();
    records.write("save1", "score", 5); // frame 1
    records.write("save1", "tp", 1);
    records.commit();
    gate_.wait_for_replace(1); // the writer is inside frame 1's replace

    records.write("save1", "score", 6); // frame 2
    records.commit();
    records.write("save1", "ponewinn", 2); // frame 3
    records.commit();
    EXPECT_EQ(contents(), "[save1]\nscore=1\n") << "frame 1's replace is not done";
    EXPECT_EQ(records.read("save1", "score", no_value), 6);
    EXPECT_EQ(records.read("save1", "tp", no_value), 1);
    EXPECT_EQ(records.read("save1", "ponewinn", no_value), 2);

    gate_.let_one_through();
    gate_.wait_for_replace(2); // frame 1 on disk, the writer inside the next replace
    EXPECT_EQ(contents(), "[save1]\nscore=5\ntp=1\n");
    EXPECT_EQ(records.read("save1", "score", no_value), 6) << "still held: not on disk yet";
    EXPECT_EQ(records.read("save1", "ponewinn", no_value), 2);

    gate_.open();
    records.flush();
    EXPECT_EQ(contents(), "[save1]\nscore=6\ntp=1\nponewinn=2\n");
    const std::vector<std::string> temps = gate_.temps();
    ASSERT_EQ(temps.size(), 2u) << "frames 2 and 3 came while the writer was busy: one replace";
    EXPECT_EQ(temps[0], "[save1]\nscore=5\ntp=1\n") << "frame 1 alone";
    // On disk now, so nothing is held back: a change behind the game's back shows.
    put("[save1]\nscore=20\n");
    EXPECT_EQ(records.read("save1", "score", no_value), 20);
}

TEST_F(background_file, the_end_waits_until_the_writes_are_on_disk) {
    struct ending {
        const char* what;
        bool committed;
    };
    const ending cases[] = {
        {"committed, the writer still at work", true},
        {"written after the last frame's end", false},
    };
    for (const ending& c : cases) {
        fs::remove(file_);
        {
            background_ini_file records(file_, [] {
                std::this_thread::sleep_for(100ms); // a slow disk
                return true;
            });
            records.write("save1", "score", 17);
            records.write("save1", "tp", 3);
            if (c.committed) records.commit();
        }
        EXPECT_EQ(contents(), "[save1]\nscore=17\ntp=3\n") << c.what;
        EXPECT_EQ(entries(dir_), file_and_lock) << c.what;
    }
}

TEST_F(background_file, a_failed_replace_warns_once_and_the_next_frame_saves_its_values_too) {
    put("[save1]\nscore=3\n");
    background_ini_file records(file_, gate_for(file_));
    testing::internal::CaptureStderr();
    gate_.shut();
    records.write("save1", "score", 12);
    records.commit();
    gate_.wait_for_replace(1);
    gate_.open(false); // the power goes out before the rename, twice
    records.flush();
    records.write("save1", "tp", 4);
    records.commit();
    records.flush();
    const std::string warning = testing::internal::GetCapturedStderr();
    EXPECT_EQ(count_of(warning, "skyzupo: warning:"), 1) << warning;
    EXPECT_NE(warning.find("cannot save records to " + file_.string()), std::string::npos)
        << warning;
    EXPECT_EQ(contents(), "[save1]\nscore=3\n");
    EXPECT_EQ(entries(dir_), file_and_lock);
    EXPECT_EQ(records.read("save1", "score", no_value), 12) << "the game plays on with it";

    gate_.open();
    records.write("save1", "ponewinn", 1);
    records.commit();
    records.flush();
    EXPECT_EQ(contents(), "[save1]\nscore=12\ntp=4\nponewinn=1\n");
}

} // namespace
} // namespace sky
