/*
 * Checks how ini_file reads and writes a record file, mostly against real files in the fixture's
 * folder. A typical test puts exact bytes in place, runs one or more ini_file objects over them,
 * and compares the returned numbers, the bytes left behind, the folder's entries and the captured
 * stderr. A fresh ini_file shows what reached the disk, while reusing an object also shows what it
 * still holds in memory after a failed save. A callback given to the constructor runs just before
 * the rename and can abandon the write. The ini_text test needs no file and works on the text
 * alone.
 */
#include "platform/services/ini_file.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <fstream>
#include <future>
#include <limits>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ini_fixture.hpp"
#include "platform/services/ini_text.hpp"

namespace sky {
namespace {

using namespace std::string_literals;
using namespace sky::test;

// Reads on another thread, so that a read stuck opening a pipe fails the test
// instead of hanging it.
double read_without_hanging(ini_file& records, const fs::path& path) {
    // The thread captures this promise and the caller's objects by reference, so both paths below
    // join it before returning. Leaving with the thread unjoined would also end the program
    // through std::terminate.
    std::promise<double> done;
    std::future<double> result = done.get_future();
    std::thread reader([&] { done.set_value(records.read("save1", "score", no_value)); });
    if (result.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        ADD_FAILURE() << "the read blocked on " << path;
        // O_NONBLOCK keeps this open from hanging in its turn: with no reader at the pipe it fails
        // at once and gives a negative descriptor, hence the check before close.
        const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK); // lets a blocked open go on
        reader.join();
        if (writer >= 0) ::close(writer);
        return result.get();
    }
    reader.join();
    return result.get();
}

// Each row is one file text and the number that must come out. A result of no_value means the
// caller's default came back, so an unreadable value counts the same as an absent key.
TEST_F(ini_file_test, damaged_files_read_defaults_for_what_cannot_be_read) {
    struct bad_file {
        const char* what;
        // A std::string, not a char pointer, because some rows hold NUL bytes; the s suffix on
        // those literals keeps what follows the first NUL.
        std::string text;
        const char* key;
        double expected;
    };
    // The rows fix the reader's rules. The whole value must be a finite decimal number once
    // blanks, quotes and a trailing comment are gone: "5#best" gives 5, but "12abc" and "1e999"
    // give the default. The first duplicate decides even when unreadable, so score=x followed by
    // score=4 does not fall through to 4. A broken header still ends the section above it, so the
    // score under "[broken" does not count for save1.
    const bad_file cases[] = {
        {"empty file", "", "score", no_value},
        {"only blank lines", "\n \r\n\t\n", "score", no_value},
        {"binary garbage", "\x00\xff\xfe[\x01=\x02\n\x89PNG\r\n\x1a\n\x00score=3"s, "score",
         no_value},
        {"garbage around a good key", "\x00\xff\n[save1]\n\xfe\xfd\nscore=12\n\x01"s, "score", 12},
        {"key above every section", "score=12\n", "score", no_value},
        {"key in another section", "[save2]\nscore=12\n", "score", no_value},
        {"commented-out section", ";[save1]\nscore=12\n", "score", no_value},
        {"key without '='", "[save1]\nscore\n", "score", no_value},
        {"key without value", "[save1]\nscore=\n", "score", no_value},
        {"value of blanks", "[save1]\nscore =   \n", "score", no_value},
        {"word", "[save1]\nscore=twelve\n", "score", no_value},
        {"number then letters", "[save1]\nscore=12abc\n", "score", no_value},
        {"decimal comma", "[save1]\nscore=1,5\n", "score", no_value},
        {"two numbers", "[save1]\nscore=1 2\n", "score", no_value},
        {"hexadecimal", "[save1]\nscore=0x10\n", "score", no_value},
        {"too large", "[save1]\nscore=1e999\n", "score", no_value},
        {"too large negative", "[save1]\nscore=-1e999\n", "score", no_value},
        {"nan", "[save1]\nscore=nan\n", "score", no_value},
        {"NaN", "[save1]\nscore=NaN\n", "score", no_value},
        {"inf", "[save1]\nscore=inf\n", "score", no_value},
        {"-inf", "[save1]\nscore=-inf\n", "score", no_value},
        {"infinity", "[save1]\nscore=infinity\n", "score", no_value},
        {"sixty thousand digits", "[save1]\nscore=" + std::string(60000, '9') + "\n", "score",
         no_value},
        {"long garbage line first", std::string(60000, 'x') + "\n[save1]\nscore=12\n", "score", 12},
        {"unclosed quote", "[save1]\nscore=\"12\n", "score", no_value},
        {"quoted", "[save1]\nscore=\"12\"\n", "score", 12},
        {"blanks inside quotes", "[save1]\nscore = \" 12 \"\n", "score", 12},
        {"duplicate keys: the first wins", "[save1]\nscore=3\nscore=4\n", "score", 3},
        {"unreadable first duplicate", "[save1]\nscore=x\nscore=4\n", "score", no_value},
        {"section in two blocks", "[save1]\ntp=1\n[other]\nscore=9\n[save1]\nscore=5\n", "score",
         5},
        {"CRLF line ends", "[save1]\r\nscore=12\r\ntp=3\r\n", "tp", 3},
        {"blanks around names and '='", "  [ save1 ]  \n\t score \t=\t 12 \t\n", "score", 12},
        {"comment lines", "[save1]\n;score=3\n#score=4\n  ; score=6\nscore=5\n", "score", 5},
        {"comment after a value", "[save1]\nscore=5 ; best so far\n", "score", 5},
        {"comment right after a value", "[save1]\nscore=5#best\n", "score", 5},
        {"text after a section header", "[save1] ; records\nscore=12\n", "score", 12},
        {"names in another case", "[SAVE1]\nScore=12\n", "score", 12},
        {"no line end at the end", "[save1]\nscore=12", "score", 12},
        {"byte-order mark", "\xEF\xBB\xBF[save1]\nscore=12\n", "score", 12},
        {"broken header keeps its keys to itself", "[save1]\ntp=1\n[broken\nscore=2\n", "score",
         no_value},
        {"plus sign", "[save1]\nscore=+5\n", "score", 5},
        {"negative fraction", "[save1]\nscore=-0.25\n", "score", -0.25},
        {"exponent", "[save1]\nscore=1e3\n", "score", 1000},
    };
    for (const bad_file& c : cases) {
        put(c.text);
        // A new object for each row, so nothing remembered from the previous text can supply the
        // answer.
        ini_file records(file_);
        EXPECT_EQ(records.read("save1", c.key, no_value), c.expected) << c.what;
        EXPECT_EQ(contents(), c.text) << c.what << ": a read must not change the file";
    }
}

// An absent file is an ordinary first start. The empty listing at the end proves that reading made
// no record file, no lock file and no parent folder.
TEST_F(ini_file_test, a_missing_file_or_folder_reads_defaults_and_creates_nothing) {
    ini_file records(file_);
    EXPECT_EQ(records.read("save1", "score", 1), 1);
    ini_file deeper(dir_ / "not" / "there" / "recordes.ini");
    EXPECT_EQ(deeper.read("save1", "tp", 0), 0);
    EXPECT_TRUE(entries(dir_).empty());
}

// One object lives through a change made outside it. A copy of the file cached at the first read
// would return 3 again, and would lose tp=9 at the write.
TEST_F(ini_file_test, every_access_sees_the_file_as_it_is_now) {
    put("[save1]\nscore=3\n");
    ini_file records(file_);
    EXPECT_EQ(records.read("save1", "score", no_value), 3);
    put("[save1]\nscore=4\ntp=9\n"); // changed behind the game's back
    EXPECT_EQ(records.read("save1", "score", no_value), 4);
    // The object never read tp, yet the line must survive: a write changes its own key in the text
    // as it now stands on disk.
    records.write("save1", "score", 5);
    EXPECT_EQ(contents(), "[save1]\nscore=5\ntp=9\n");
}

TEST_F(ini_file_test, numbers_read_back_exactly) {
    struct number {
        double value;
        // Null where the exact spelling is left open; such a row checks only that the value
        // survives the round trip.
        const char* text; // as written, where it matters
    };
    // Zero loses its sign, and whole numbers below 2^53 are written out in full digits,
    // 9007199254740991 being the last of them. The smallest denormal and DBL_MAX cover both ends
    // of the range.
    const number cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {12, "12"},
        {-99, "-99"},
        {1e15, "1000000000000000"},
        {0.1, "0.1"},
        {-0.5, "-0.5"},
        {-123456.789, "-123456.789"},
        {1e-7, nullptr},
        {1.0 / 3, nullptr},
        {0x1p53 - 1, "9007199254740991"},
        {0x1p53, nullptr}, // from here on whole numbers take the shortest form
        {1e22, nullptr},
        {-1e300, nullptr},
        {DBL_MAX, nullptr},
        {std::numeric_limits<double>::denorm_min(), nullptr},
    };
    for (const number& c : cases) {
        // Starting without a file makes the expected contents exactly one section and one key,
        // with nothing left from the row before.
        fs::remove(file_);
        ini_file(file_).write("save1", "score", c.value);
        if (c.text) {
            EXPECT_EQ(contents(), "[save1]\nscore="s + c.text + "\n") << c.value;
        }
        // Read through a second object, so the number has to come from the text on disk and not
        // from the writer's memory.
        const double back = ini_file(file_).read("save1", "score", no_value);
        EXPECT_EQ(back, c.value) << contents();
        // EXPECT_EQ takes -0.0 and 0.0 as equal, so the sign needs its own check. Adding 0.0 turns
        // -0.0 into 0.0 and leaves other values alone, which makes the expected sign of a written
        // -0.0 positive.
        EXPECT_EQ(std::signbit(back), std::signbit(c.value + 0.0)) << c.value;
    }
}

// Compares whole files, so a changed blank, comment or line end anywhere fails the row.
TEST_F(ini_file_test, a_write_changes_one_line_and_keeps_the_rest) {
    struct edit {
        const char* what;
        std::string before;
        std::string after; // once "score" in "save1" is 12
    };
    // A new key goes right after the section's last entry, above any blank lines and comments that
    // follow; in a section without entries it goes right under the header. A new section is set
    // off by one blank line, which is not doubled if the file already ends with one. For example
    // "[other]\nx=1" first gets its line end, then the blank line, then the section. Added lines
    // take the file's own CRLF.
    const edit cases[] = {
        {"empty file", "", "[save1]\nscore=12\n"},
        {"value changed in place, spacing and comment kept",
         "; records\n[save1]\n  score =  3   ; best\ntp=1\n",
         "; records\n[save1]\n  score =  12   ; best\ntp=1\n"},
        {"unreadable value replaced", "[save1]\nscore=abc ; junk\n", "[save1]\nscore=12 ; junk\n"},
        {"quoted value stays quoted", "[save1]\nscore=\"3\"\n", "[save1]\nscore=\"12\"\n"},
        {"empty value filled", "[save1]\nscore=\ntp=1\n", "[save1]\nscore=12\ntp=1\n"},
        {"new key after the last entry, above the next section's comment",
         "[save1]\ntp=1\n\n; two players\n[other]\nx = y\n",
         "[save1]\ntp=1\nscore=12\n\n; two players\n[other]\nx = y\n"},
        {"new key in an empty section", "[save1]\n[other]\nx=1\n",
         "[save1]\nscore=12\n[other]\nx=1\n"},
        {"commented-out key left alone", "[save1]\n;score=1\n", "[save1]\nscore=12\n;score=1\n"},
        {"CRLF kept and used for the new line", "[save1]\r\ntp=1\r\n\r\n[other]\r\nx=1\r\n",
         "[save1]\r\ntp=1\r\nscore=12\r\n\r\n[other]\r\nx=1\r\n"},
        {"new section at the end", "[other]\nx=1\n", "[other]\nx=1\n\n[save1]\nscore=12\n"},
        {"new section after a final blank line", "[other]\nx=1\n\n",
         "[other]\nx=1\n\n[save1]\nscore=12\n"},
        {"new section after a last line without line end", "[other]\nx=1",
         "[other]\nx=1\n\n[save1]\nscore=12\n"},
        {"new key after a last line without line end", "[save1]\ntp=1",
         "[save1]\ntp=1\nscore=12\n"},
        {"first duplicate replaced, the later one kept", "[save1]\nscore=1\nscore=2\n",
         "[save1]\nscore=12\nscore=2\n"},
        {"key in the section's second block", "[save1]\ntp=1\n[other]\n[save1]\nscore=2\n",
         "[save1]\ntp=1\n[other]\n[save1]\nscore=12\n"},
        {"file's spelling kept", "[SAVE1]\nSCORE=1\n", "[SAVE1]\nSCORE=12\n"},
        {"same key elsewhere untouched", "score=1\n[other]\nscore=2\n",
         "score=1\n[other]\nscore=2\n\n[save1]\nscore=12\n"},
        {"odd bytes that are text kept", "\xff\xfe garbage\n[save1]\n\x7e\xa0\n",
         "\xff\xfe garbage\n[save1]\n\x7e\xa0\nscore=12\n"},
        {"byte-order mark kept", "\xEF\xBB\xBF[save1]\ntp=1\n",
         "\xEF\xBB\xBF[save1]\ntp=1\nscore=12\n"},
        {"broken header is not the section", "[save1\nscore=1\n",
         "[save1\nscore=1\n\n[save1]\nscore=12\n"},
    };
    for (const edit& c : cases) {
        put(c.before);
        testing::internal::CaptureStderr();
        ini_file(file_).write("save1", "score", 12);
        // Silence matters here: bytes such as 0xFF and a broken header are odd but still count as
        // text, so they must not raise the damaged-file warning.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.what;
        EXPECT_EQ(contents(), c.after) << c.what;
        EXPECT_EQ(ini_file(file_).read("save1", "score", no_value), 12) << c.what;
    }
}

// One text set again and again, as a save of several keys is: each value
// takes the whole place of the one before, longer or shorter.
TEST(ini_text, a_value_set_again_replaces_all_of_the_old_one) {
    const struct {
        const char* what;
        std::string before;
        // Needs at least one entry, since the check below takes the last one with back().
        std::vector<std::string> values; // set one after the other
        std::string after;
    } cases[] = {
        {"shorter over longer",
         "[save1]\nscore=12345 ; best\ntp=1\n",
         {"7"},
         "[save1]\nscore=7 ; best\ntp=1\n"},
        {"longer over shorter",
         "[save1]\nscore=7\ntp=1\n",
         {"12345"},
         "[save1]\nscore=12345\ntp=1\n"},
        {"longer, then shorter",
         "[save1]\nscore=1 ; best\n",
         {"123456", "2"},
         "[save1]\nscore=2 ; best\n"},
        {"shorter, then longer", "[save1]\nscore=123456\n", {"2", "345"}, "[save1]\nscore=345\n"},
        {"quoted, shorter", "[save1]\nscore=\"12345\"\n", {"6"}, "[save1]\nscore=\"6\"\n"},
        {"a new key, set again shorter", "[save1]\n", {"123", "4"}, "[save1]\nscore=4\n"},
    };
    for (const auto& c : cases) {
        // The same ini_text takes the values in turn, so each later set works on text the one
        // before has already moved. In the third row "1" becomes "123456" and then "2", and " ;
        // best" must follow directly with no digits left between.
        ini_text text(c.before);
        for (const std::string& v : c.values)
            text.set("save1", "score", v);
        EXPECT_EQ(text.text(), c.after) << c.what;
        // The value comes back without its quotes, so the quoted row yields 6 although the text
        // holds "6" in quotes. The fallback makes a lost key show up as a plain mismatch.
        EXPECT_EQ(text.value("save1", "score").value_or("(none)"), c.values.back()) << c.what;
    }
}

// Starts two folder levels short, so the first write has to create both, along with the file and
// the section.
TEST_F(ini_file_test, writes_create_the_folder_file_section_and_keys) {
    const fs::path folder = dir_ / "data" / "skyzupo";
    ini_file records(folder / "recordes.ini");
    testing::internal::CaptureStderr();
    records.write("save1", "score", 12);
    records.write("save1", "tp", 3);
    // Setting score again must reuse its line: the expected text has score=15 still above tp=3,
    // not added after it.
    records.write("save1", "score", 15);
    records.write("save2", "firstloadd", 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(contents(folder / "recordes.ini"),
              "[save1]\nscore=15\ntp=3\n\n[save2]\nfirstloadd=0\n");
    // The lock file is meant to stay beside the records; a leftover temporary file would be an
    // extra entry and fail this.
    EXPECT_EQ(entries(folder), file_and_lock) << "no temporary file left behind";
}

// A write puts a new file in the old one's place by renaming, so the mode is lost unless it is
// carried over on purpose.
TEST_F(ini_file_test, a_write_keeps_the_file_mode) {
    put("[save1]\nscore=3\n");
    ASSERT_EQ(::chmod(file_.c_str(), 0640), 0);
    ini_file(file_).write("save1", "score", 4);
    struct stat info {};
    ASSERT_EQ(::stat(file_.c_str(), &info), 0);
    // The mask drops the file-type bits that stat returns in the same field and leaves the
    // permission bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// Stops a write at its most delicate point, with the new text finished but not yet renamed. The
// callback records what lies on disk at that moment, and returning false makes ini_file give the
// write up.
TEST_F(ini_file_test, an_interrupted_write_leaves_the_old_file_whole) {
    const std::string old = "; keep me\r\n[save1]\r\nscore=3\r\n[other]\r\nx=1\r\n";
    put(old);
    int calls = 0;
    std::vector<std::string> seen;
    std::string temp_text;
    ini_file records(file_, [&] {
        ++calls;
        seen = entries(dir_);
        temp_text = contents(dir_ / temp_name);
        return false; // the power goes out here
    });
    testing::internal::CaptureStderr();
    records.write("save1", "score", 12);
    const std::string warning = testing::internal::GetCapturedStderr();

    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, (std::vector<std::string>{lock_name, temp_name, "recordes.ini"}))
        << "the temporary file lies beside the record file";
    EXPECT_EQ(temp_text, "; keep me\r\n[save1]\r\nscore=12\r\n[other]\r\nx=1\r\n")
        << "complete before the rename";
    // The old text is untouched and the temporary file is gone again, so an abandoned write leaves
    // the folder as any good one does.
    EXPECT_EQ(contents(), old);
    EXPECT_EQ(entries(dir_), file_and_lock);
    EXPECT_EQ(count_of(warning, "skyzupo: warning:"), 1) << warning;
    EXPECT_NE(warning.find("write abandoned before rename"), std::string::npos) << warning;
    // The unsaved 12 lives in this object alone. The new object on the last line reads the disk
    // and still gets 3.
    EXPECT_EQ(records.read("save1", "score", no_value), 12)
        << "the game plays on with what it wrote";
    EXPECT_EQ(ini_file(file_).read("save1", "score", no_value), 3);
}

TEST_F(ini_file_test, the_next_good_write_also_saves_what_a_failed_one_kept) {
    put("[save1]\nscore=3\n");
    // Captured by reference, so the one ini_file can fail its first save and succeed at its
    // second.
    bool power = false;
    ini_file records(file_, [&] { return power; });
    testing::internal::CaptureStderr();
    records.write("save1", "score", 12);
    power = true;
    // This call names only tp, yet the save must also carry the score of 12 that the failed write
    // left in memory.
    records.write("save1", "tp", 4);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(contents(), "[save1]\nscore=12\ntp=4\n");
    // Once saved, 12 must no longer be held: if it were, it would hide the 20 put in the file
    // here.
    put("[save1]\nscore=20\n"); // nothing is held back in memory once saved
    EXPECT_EQ(records.read("save1", "score", no_value), 20);
}

TEST_F(ini_file_test, an_unwritable_folder_warns_once_and_plays_on_in_memory) {
    put(dir_ / "blocker", "not a folder");
    // A path below a regular file cannot be created whatever the permissions, whereas a read-only
    // folder would not stop a test run as root.
    const fs::path path = dir_ / "blocker" / "recordes.ini"; // not even root can write here
    ini_file records(path);
    testing::internal::CaptureStderr();
    records.write("save1", "score", 12);
    records.write("save1", "tp", 3);
    records.write("save1", "score", 15);
    records.write("save1", "ponewinn", 1);
    const std::string warning = testing::internal::GetCapturedStderr();

    // Four writes fail for the same reason and give one warning, so a game that saves often does
    // not flood its log.
    EXPECT_EQ(count_of(warning, "skyzupo: warning:"), 1) << warning;
    EXPECT_NE(warning.find("cannot save records to " + path.string() + " ("), std::string::npos)
        << warning;
    EXPECT_NE(warning.find("); playing on without saving\n"), std::string::npos) << warning;
    EXPECT_EQ(records.read("save1", "score", no_value), 15);
    // Values held in memory are found without regard to case, just as names in a file are.
    EXPECT_EQ(records.read("SAVE1", "TP", no_value), 3);
    EXPECT_EQ(records.read("save1", "ponewinn", no_value), 1);
    // Keys that were never written still give the caller's default, as they would with a working
    // file.
    EXPECT_EQ(records.read("save1", "ptwowinn", no_value), no_value);
    EXPECT_EQ(records.read("save2", "score", no_value), no_value);
    EXPECT_EQ(contents(dir_ / "blocker"), "not a folder");
    EXPECT_EQ(entries(dir_), std::vector<std::string>{"blocker"});
}

// Two different failures follow one another, two writes each. The three warnings are one for the
// lock, one for the folder, and a last one when the object is destroyed with records still
// unsaved.
TEST_F(ini_file_test, each_failure_is_told_once_and_what_is_left_unsaved_at_the_end) {
    testing::internal::CaptureStderr();
    {
        // This scope has to close before stderr is collected, because the final warning comes from
        // the destructor.
        ini_file records(file_);
        {
            // Someone else holds the lock through every write of this block.
            const int other = ::open((dir_ / lock_name).c_str(), O_RDWR | O_CREAT, 0644);
            ASSERT_GE(other, 0);
            // A flock lock belongs to the open file and not to the process, so this second
            // descriptor shuts ini_file out just as another program would.
            ASSERT_EQ(::flock(other, LOCK_EX), 0);
            records.write("save1", "score", 12);
            records.write("save1", "score", 13);
            ::close(other);
        }
        // This works only because the blocked writes never created the record file; otherwise the
        // name would be taken.
        fs::create_directory(file_); // then a folder takes the file's place
        records.write("save1", "tp", 3);
        records.write("save1", "tp", 4);
        // The score was refused under the first failure and must outlast the second, with the
        // later 13 in place of 12.
        EXPECT_EQ(records.read("save1", "score", no_value), 13);
    }
    const std::string warning = testing::internal::GetCapturedStderr();
    EXPECT_EQ(count_of(warning, "skyzupo: warning:"), 3) << warning;
    EXPECT_EQ(count_of(warning, "another program holds the lock"), 1) << warning;
    // Once for the two tp writes and once in the closing warning, which gives the latest reason
    // and not the lock.
    EXPECT_EQ(count_of(warning, "Is a directory"), 2) << warning;
    EXPECT_NE(warning.find("skyzupo: warning: the last records were not saved to " +
                           file_.string() + " either (Is a directory)\n"),
              std::string::npos)
        << warning;
}

TEST_F(ini_file_test, something_else_in_the_file_s_place_reads_defaults_and_is_never_replaced) {
    struct other_thing {
        const char* what;
        // Returns void, which the ASSERT_EQ in the pipe row requires; the lambdas capture nothing,
        // so they convert to plain function pointers.
        void (*make)(const fs::path&);
        bool (*still_there)(const fs::path&);
        std::string why;   // as the start-up warning gives it
        int save_warnings; // a refused link is a failure of its own
    };
    // Each kind would do harm if opened or replaced blindly: a rename over the pipe or link would
    // destroy it, and /dev/zero never reaches an end when read. For the folder and the pipe the
    // start-up warning already covers the failed saves, so those rows expect no more.
    const other_thing cases[] = {
        {"folder", [](const fs::path& p) { fs::create_directory(p); },
         [](const fs::path& p) { return fs::is_directory(p) && fs::is_empty(p); }, "Is a directory",
         0},
        // A pipe must not hang the reader waiting for a writer.
        {"pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         [](const fs::path& p) { return fs::is_fifo(p); }, "not a regular file", 0},
        {"link to a device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         [](const fs::path& p) { return fs::read_symlink(p) == "/dev/zero"; }, "not a regular file",
         1},
    };
    for (const other_thing& c : cases) {
        // Clears whatever the last row made, folder, pipe or link; for a link it removes the link
        // and not its target.
        fs::remove_all(file_);
        c.make(file_);
        testing::internal::CaptureStderr();
        ini_file records(file_);
        EXPECT_EQ(read_without_hanging(records, file_), no_value) << c.what;
        // A second read, to show that the warning is given once and not at each access.
        records.read("save1", "tp", no_value);
        const std::string at_start = testing::internal::GetCapturedStderr();
        // Said at start-up, before any save, and not again at each save.
        EXPECT_EQ(count_of(at_start, "skyzupo: warning:"), 1) << c.what << ": " << at_start;
        EXPECT_NE(at_start.find(file_.string() + " was not read (" + c.why + ")"),
                  std::string::npos)
            << c.what << ": " << at_start;
        // A fresh capture keeps warnings from saving apart from those given at start-up, which are
        // counted separately.
        testing::internal::CaptureStderr();
        records.write("save1", "score", 12);
        records.write("save1", "tp", 3);
        const std::string warning = testing::internal::GetCapturedStderr();
        EXPECT_EQ(count_of(warning, "skyzupo: warning:"), c.save_warnings)
            << c.what << ": " << warning;
        EXPECT_TRUE(c.still_there(file_)) << c.what;
        // The refused save still counts for the running game, which reads its 12 from memory.
        EXPECT_EQ(records.read("save1", "score", no_value), 12) << c.what;
        for (const std::string& name : entries(dir_))
            EXPECT_TRUE(name == "recordes.ini" || name == lock_name) << c.what << ": " << name;
    }
}

// Lines with bytes that are not text cannot be carried through a rewrite, so the original is first
// copied to recordes.ini.damaged. The readable parts stay in use: in the first row score is still
// 7.
TEST_F(ini_file_test, a_damaged_file_is_told_at_start_and_kept_aside_before_the_first_write) {
    struct damaged {
        const char* what;
        std::string text;
        double score; // what the reader makes of it
        std::string why;
        std::string rewritten; // once "tp" is 4
    };
    // In the binary row the first line, 0x89 and "PNG", counts as text and stays; the lines after
    // it hold control bytes and go. The new section then takes the CRLF of that first line. With
    // lone carriage returns the whole file is one bad line, so nothing of it remains.
    const damaged cases[] = {
        {"a NUL inside a value", "[save1]\nscore=7\ntp=100\0junk\n"s, 7,
         "line 3 holds a byte that is not text (0x00)", "[save1]\nscore=7\ntp=4\n"},
        {"carriage returns only", "[save1]\rscore=7\rtp=3\r", no_value,
         "line 1 holds a carriage return that ends no line", "[save1]\ntp=4\n"},
        {"a binary file", "\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR\x00"s, no_value,
         "line 2 holds a byte that is not text (0x1A)", "\x89PNG\r\n\r\n[save1]\r\ntp=4\r\n"},
    };
    for (const damaged& c : cases) {
        put(c.text);
        testing::internal::CaptureStderr();
        {
            ini_file records(file_);
            EXPECT_EQ(records.read("save1", "score", no_value), c.score) << c.what;
            records.read("save1", "tp", no_value);
            EXPECT_EQ(contents(), c.text) << c.what << ": reading changes nothing";
            records.write("save1", "tp", 4);
            // By now the file is sound. Were this write to make a copy too, the rewritten text
            // would replace the damaged original and the comparison below would fail.
            records.write("save1", "tp", 4);
        }
        const std::string warning = testing::internal::GetCapturedStderr();
        EXPECT_EQ(count_of(warning, "skyzupo: warning:"), 1) << c.what << ": " << warning;
        EXPECT_NE(warning.find(file_.string() + " was not read whole (" + c.why + ")"),
                  std::string::npos)
            << c.what << ": " << warning;
        EXPECT_EQ(contents(dir_ / "recordes.ini.damaged"), c.text) << c.what;
        EXPECT_EQ(contents(), c.rewritten) << c.what;
    }
    // One copy: the latest damaged file replaces the one kept before.
    EXPECT_EQ(contents(dir_ / "recordes.ini.damaged"), cases[2].text);
    // Neither the record file nor its copy may leave a temporary file behind.
    for (const std::string& name : entries(dir_))
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
}

// The reader takes nan and inf as unreadable, so writing them would turn a good record into a
// default. Three refused writes give one warning.
TEST_F(ini_file_test, non_finite_numbers_are_not_written) {
    put("[save1]\nscore=3\n");
    ini_file records(file_);
    testing::internal::CaptureStderr();
    records.write("save1", "score", std::nan(""));
    records.write("save1", "score", std::numeric_limits<double>::infinity());
    records.write("save1", "tp", -std::numeric_limits<double>::infinity());
    const std::string warning = testing::internal::GetCapturedStderr();
    EXPECT_EQ(count_of(warning, "skyzupo: warning:"), 1) << warning;
    EXPECT_EQ(contents(), "[save1]\nscore=3\n");
    // A refused number is not kept in memory either: score still reads 3 from the file, and tp,
    // which was never there, gives the default.
    EXPECT_EQ(records.read("save1", "score", no_value), 3);
    EXPECT_EQ(records.read("save1", "tp", no_value), no_value);
    // Refusing a value is not a failed save, so the next finite number is written as usual.
    records.write("save1", "score", 4);
    EXPECT_EQ(contents(), "[save1]\nscore=4\n");
}

} // namespace
} // namespace sky
