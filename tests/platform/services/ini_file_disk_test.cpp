// The record file against the rest of the machine: other writers, killed
// writers, files that are not what they should be.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ini_fixture.hpp"
#include "platform/services/ini_file.hpp"
#include "platform/services/ini_text.hpp"
#include "platform/services/record_disk.hpp"

namespace sky {
namespace {

using namespace sky::test;

// Checks the record file on disk against concurrent writers, held locks, writers that die halfway,
// links, foreign owners and oversized files. Tests put files in place, write through ini_file,
// then compare the text, the folder's entries and the warnings on stderr. in_processes forks
// children that wait on a pipe and start together; age sets file times back for the clearing of
// old temporaries. One test goes below ini_file and calls record_disk::replace with watched_calls,
// which logs calls and can fail them. Where a save is refused, values must still read back from
// memory.
class ini_file_disk : public ini_file_test {
  protected:
    // Runs `body` in `n` child processes that all start at once; returns
    // whether every child exited 0.
    template <typename Body> static bool in_processes(int n, Body body) {
        int go[2];
        if (::pipe(go) != 0) return false;
        std::vector<pid_t> children;
        for (int i = 0; i < n; ++i) {
            const pid_t pid = ::fork();
            // The child closes its own copy of the write end first; while it held one, its read
            // below would never see the end of the pipe. It leaves through _exit, so it neither
            // returns into the remaining tests nor flushes output buffers inherited from the
            // parent.
            if (pid == 0) {
                ::close(go[1]);
                char c;
                // Nothing is ever written to the pipe, so read blocks until the last write end is
                // closed and then returns 0.
                while (::read(go[0], &c, 1) > 0) {
                } // the parent closing its end is the start signal
                // A body that returns counts as success. A gtest failure recorded inside it stays
                // in the child's memory and does not reach the parent, so bodies leave their
                // results on disk for the parent to check.
                body(i);
                ::_exit(0);
            }
            if (pid > 0) children.push_back(pid);
        }
        ::close(go[0]);
        ::close(go[1]);
        // A failed fork adds no child, so the count falls short and the result is false, but the
        // children that did start are still waited for.
        bool ok = static_cast<int>(children.size()) == n;
        for (const pid_t pid : children) {
            int status = 0;
            // The old value of ok comes last in the chain, so waitpid runs for each child even
            // after an earlier one failed, and none is left as a zombie.
            ok = ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
                 WEXITSTATUS(status) == 0 && ok;
        }
        return ok;
    }

    static void age(const fs::path& p, int seconds) {
        const timespec when[2] = {{std::time(nullptr) - seconds, 0},
                                  {std::time(nullptr) - seconds, 0}};
        // Sets access and modification time alike. With AT_SYMLINK_NOFOLLOW a link is aged itself
        // and not the file it points to.
        ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), when, AT_SYMLINK_NOFOLLOW), 0) << p;
    }
};

// "p0_12": built by appending (GCC 12 at -O3 warns falsely on "p" + s).
std::string key_of(int who, int i) {
    std::string key(1, 'p');
    return key.append(std::to_string(who)).append("_").append(std::to_string(i));
}

TEST_F(ini_file_disk, two_writers_at_once_never_lose_each_other_s_keys) {
    put("[save1]\nscore=3\n");
    constexpr int writes = 40;
    // Every write adds a new key, so any write lost to the other process shows.
    ASSERT_TRUE(in_processes(2, [&](int who) {
        // Made inside the child, so each process has an object of its own and they meet only
        // through the files on disk.
        ini_file records(file_);
        for (int i = 0; i < writes; ++i)
            records.write("save1", key_of(who, i), i);
    }));
    const ini_text text(contents());
    int lost = 0;
    for (int who = 0; who < 2; ++who) {
        for (int i = 0; i < writes; ++i) {
            // A key counts as lost when it is missing or holds another number. Of the 80 keys, a
            // writer that replaced the file from text read before the other's write would drop
            // some.
            const auto v = text.value("save1", key_of(who, i));
            if (!v || ini_number(*v) != i) ++lost;
        }
    }
    EXPECT_EQ(lost, 0) << contents();
    EXPECT_EQ(text.value("save1", "score"), "3");
    EXPECT_EQ(entries(dir_), file_and_lock);
}

TEST_F(ini_file_disk, a_lock_held_elsewhere_delays_then_keeps_the_value_in_memory) {
    put("[save1]\nscore=3\n");
    const int other = ::open((dir_ / lock_name).c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(other, 0);
    // A flock belongs to the open file description, so one taken here conflicts with a separate
    // open of the same file even inside one process. No second program is needed.
    ASSERT_EQ(::flock(other, LOCK_EX), 0); // a stuck program holds it
    ini_file records(file_);
    testing::internal::CaptureStderr();
    records.write("save1", "score", 12);
    const std::string warning = testing::internal::GetCapturedStderr();
    EXPECT_EQ(count_of(warning, "skyzupo: warning:"), 1) << warning;
    EXPECT_NE(warning.find("another program holds the lock"), std::string::npos) << warning;
    EXPECT_EQ(contents(), "[save1]\nscore=3\n");
    // no_value is the fallback handed to read, so getting 12 shows that the unsaved value is still
    // held by the object.
    EXPECT_EQ(records.read("save1", "score", no_value), 12);

    ::close(other); // let go: the next write saves both values
    // Only tp is written here, yet score=12 must reach the file too, because the earlier value is
    // still waiting to be saved.
    records.write("save1", "tp", 4);
    EXPECT_EQ(contents(), "[save1]\nscore=12\ntp=4\n");
}

TEST_F(ini_file_disk, writers_killed_before_the_rename_leave_one_temporary_at_most) {
    put("[save1]\nscore=3\n");
    for (int kill = 0; kill < 5; ++kill) {
        ASSERT_TRUE(in_processes(1, [&](int) {
            // The hook runs in the child once the temporary is written and before the rename. The
            // return after _exit is not reached; it gives the lambda its bool result.
            ini_file records(file_, [] {
                ::_exit(0); // killed with the temporary complete
                return true;
            });
            records.write("save1", "score", 100);
        }));
    }
    // Five dead writers leave a single temporary because they share one fixed name, and the record
    // file keeps its old text since no rename took place.
    EXPECT_EQ(entries(dir_), (std::vector<std::string>{lock_name, temp_name, "recordes.ini"}));
    EXPECT_EQ(contents(), "[save1]\nscore=3\n");

    ini_file(file_).write("save1", "score", 12);
    EXPECT_EQ(entries(dir_), file_and_lock) << "the next write reuses the temporary";
    EXPECT_EQ(contents(), "[save1]\nscore=12\n");
}

// The calls that make a replacement last, watched: what each one saw, and a
// failure planted where a case asks for one.
struct watched_calls final : record_disk::durable_calls {
    // Must be a canonical path, because it is compared with what /proc/self/fd reports, and that
    // has its links resolved.
    fs::path folder;
    const char* fail = ""; // "fsync file", "rename"
    int error = 0;
    // Mutable because the overridden calls are const and still have to log.
    mutable std::vector<std::string> seen;

    // Finds out what is being synced from the descriptor alone, by reading its link under
    // /proc/self/fd.
    int fsync(int fd) const override {
        const fs::path what = fs::read_symlink("/proc/self/fd/" + std::to_string(fd));
        if (what == folder) {
            seen.push_back("fsync folder");
            return durable_calls::fsync(fd);
        }
        // The file's text at the moment of its sync: the whole of it.
        std::ostringstream text;
        // Opens the file a second time by path, so text still sitting in a writer's own buffer
        // would be missing from the log.
        text << std::ifstream(what, std::ios::binary).rdbuf();
        seen.push_back("fsync file " + what.filename().string() + " " + text.str());
        // Compares the text and not the pointers, since fail is a plain C string.
        if (std::string(fail) == "fsync file") {
            errno = error;
            return -1;
        }
        return durable_calls::fsync(fd);
    }
    int rename(const char* from, const char* to) const override {
        // Logged before the planted failure, so a rename that fails still appears in the sequence.
        seen.push_back("rename " + fs::path(from).filename().string() + " " +
                       fs::path(to).filename().string());
        if (std::string(fail) == "rename") {
            errno = error;
            return -1;
        }
        return durable_calls::rename(from, to);
    }
};

TEST_F(ini_file_disk, a_replacement_syncs_the_file_then_renames_then_syncs_the_folder) {
    const std::string old_text = "[save1]\nscore=3\n", new_text = "[save1]\nscore=12\n";
    // The file is synced before the rename so that the final name does not come to point at text
    // that has not reached the disk; the folder is synced after it so that the rename itself
    // lasts.
    const std::string synced = "fsync file " + temp_name + " " + new_text;
    const std::string renamed = "rename " + temp_name + " recordes.ini";
    // EINVAL from fsync means the file cannot be synced there, and the replacement goes on. EIO
    // means the data may not be on disk, so the sequence must stop after that first call with the
    // old file in place.
    const struct {
        const char* what;
        const char* fail;
        int error;
        std::vector<std::string> seen;
        bool replaced;
    } cases[] = {
        {"in this order", "", 0, {synced, renamed, "fsync folder"}, true},
        {"nothing to sync on this file system",
         "fsync file",
         EINVAL,
         {synced, renamed, "fsync folder"},
         true},
        {"the sync fails: no rename", "fsync file", EIO, {synced}, false},
        {"the rename fails: the folder is left alone", "rename", EACCES, {synced, renamed}, false},
    };
    for (const auto& c : cases) {
        put(old_text);
        watched_calls calls;
        calls.folder = fs::canonical(dir_);
        calls.fail = c.fail;
        calls.error = c.error;
        // Called without an ini_file, so no lock file appears and the folder must end up with the
        // record file alone. The returned text is the reason for a failure and is empty on
        // success.
        const std::string why =
            record_disk::replace(file_, dir_ / temp_name, new_text, 0644, nullptr, calls);
        EXPECT_EQ(calls.seen, c.seen) << c.what;
        EXPECT_EQ(why.empty(), c.replaced) << c.what << ": " << why;
        EXPECT_EQ(contents(), c.replaced ? new_text : old_text) << c.what;
        EXPECT_EQ(entries(dir_), std::vector<std::string>{"recordes.ini"})
            << c.what << ": no temporary left";
    }
}

TEST_F(ini_file_disk, only_old_temporaries_holding_records_are_cleared) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a file to another user";
    put("[save1]\nscore=3\n");
    const std::string records = "[save1]\nscore=2\ntp=1\n";
    struct entry {
        const char* name;
        int age; // seconds since it was last changed
        std::string text;
        bool removed;
        bool someone_else_s = false;
    };
    // To be cleared, a file has to meet all the conditions at once: the record file's name with a
    // leading dot and six letters or digits after it, some age, the user's own, and text that
    // holds records. The rows that stay break one of these each, apart from the name "backup",
    // which fits the pattern and is kept for its text. The ages show only that the limit lies
    // between 5 and 120 seconds.
    const entry files[] = {
        {".recordes.ini.Ab12Cd", 120, records, true}, // left by a killed writer of an older version
        {".recordes.ini.zz9911", 3600, "; kept\n[save1]\nscore=2\n", true},
        {".recordes.ini.Qq12Ww", 5, records, false},        // maybe still being written
        {".recordes.ini.backup", 120, "backup\n", false},   // the user's own, of the same shape
        {".recordes.ini.Xy12Zz", 120, "my notes\n", false}, // not a record file
        {".recordes.ini.Em12Ty", 120, "", false},
        {".recordes.ini.Ow12Er", 120, records, false, true}, // another user's
        {".recordes.ini.abc12", 120, records, false},        // not the pattern: five
        {".recordes.ini.abcdefg", 120, records, false},
        {".recordes.ini.ab-12c", 120, records, false},
        {"recordes.ini.Ab12Cd", 120, records, false},
        {".other.ini.Ab12Cd", 120, records, false},
        {"notes.txt", 120, records, false},
    };
    for (const entry& f : files) {
        put(dir_ / f.name, f.text);
        if (f.someone_else_s) {
            ASSERT_EQ(::chown((dir_ / f.name).c_str(), 65534, 65534), 0);
        }
        // Ageing comes after the text is written, since writing sets the modification time to now.
        age(dir_ / f.name, f.age);
    }
    // A folder and a link whose names and ages fit the pattern. The link leads to notes.txt, which
    // does hold records, so judging it by its target's text would wrongly clear it.
    fs::create_directory(dir_ / ".recordes.ini.Fo1der");
    age(dir_ / ".recordes.ini.Fo1der", 120);
    fs::create_symlink(dir_ / "notes.txt", dir_ / ".recordes.ini.L1nk00");
    age(dir_ / ".recordes.ini.L1nk00", 120);

    ini_file(file_).write("save1", "score", 12);
    for (const entry& f : files) {
        // One ordinary write must have done the clearing; nothing else in the test asks for it.
        EXPECT_EQ(fs::exists(dir_ / f.name), !f.removed) << f.name;
        if (!f.removed) {
            EXPECT_EQ(contents(dir_ / f.name), f.text) << f.name;
        }
    }
    EXPECT_TRUE(fs::is_directory(dir_ / ".recordes.ini.Fo1der"));
    EXPECT_TRUE(fs::is_symlink(dir_ / ".recordes.ini.L1nk00"));
    EXPECT_EQ(contents(), "[save1]\nscore=12\n");
}

TEST_F(ini_file_disk, through_a_link_nothing_is_cleared_in_the_target_s_folder) {
    const fs::path elsewhere = dir_ / "elsewhere";
    fs::create_directory(elsewhere);
    put(elsewhere / "real.ini", "[save1]\nscore=3\n");
    fs::create_symlink(elsewhere / "real.ini", file_);
    // The pattern a file-copying tool uses for its own temporaries.
    put(elsewhere / ".real.ini.Ab12Cd", "[save1]\nscore=2\n");
    age(elsewhere / ".real.ini.Ab12Cd", 120);
    // The same kind of leftover, but beside the link and named after it. This one must go, while
    // its twin in the target's folder stays.
    put(dir_ / ".recordes.ini.Ab12Cd", "[save1]\nscore=2\n");
    age(dir_ / ".recordes.ini.Ab12Cd", 120);

    ini_file(file_).write("save1", "score", 12);
    EXPECT_EQ(contents(elsewhere / "real.ini"), "[save1]\nscore=12\n");
    EXPECT_TRUE(fs::exists(elsewhere / ".real.ini.Ab12Cd"));
    EXPECT_FALSE(fs::exists(dir_ / ".recordes.ini.Ab12Cd")) << "the data folder's own is ours";
    EXPECT_EQ(entries(elsewhere), (std::vector<std::string>{".real.ini.Ab12Cd", "real.ini"}))
        << "the lock and the temporary stay beside the link";
}

TEST_F(ini_file_disk, a_file_above_64_kib_is_read_as_defaults_and_left_alone) {
    const std::string head = "[save1]\nscore=42\n";
    struct sized {
        const char* what;
        std::size_t size;
        bool sparse;
        bool read_as_written;
    };
    // The limit itself is still accepted and one byte more is not, which pins the comparison to
    // "greater than".
    const sized cases[] = {
        {"exactly 64 KiB", record_disk::max_size, false, true},
        {"one byte more", record_disk::max_size + 1, false, false},
        {"100 MiB", std::size_t{100} << 20, true, false},
    };
    for (const sized& c : cases) {
        fs::remove(file_);
        if (c.sparse) {
            put(head);
            fs::resize_file(file_, c.size); // zeros after the head, no disk used
        } else {
            // Filler that brings the file to the exact size: the head is 17 bytes, so 65536 needs
            // 65518 semicolons and a newline. They form one comment line, so the records stay
            // valid.
            put(head + std::string(c.size - head.size() - 1, ';') + "\n");
        }
        ini_file records(file_);
        testing::internal::CaptureStderr();
        const double score = records.read("save1", "score", no_value);
        if (c.read_as_written) {
            EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.what;
            EXPECT_EQ(score, 42) << c.what;
            continue;
        }
        // One more read and two writes after the refused read, to show that the whole run gives a
        // single warning.
        records.read("save1", "tp", no_value);
        records.write("save1", "tp", 5);
        records.write("save1", "score", 43);
        const std::string warning = testing::internal::GetCapturedStderr();
        EXPECT_EQ(score, no_value) << c.what;
        EXPECT_EQ(count_of(warning, "skyzupo: warning:"), 1) << c.what << ": " << warning;
        EXPECT_NE(warning.find("too large for a record file: " + std::to_string(c.size) +
                               " bytes, the limit is 64 KiB"),
                  std::string::npos)
            << warning;
        EXPECT_EQ(fs::file_size(file_), c.size) << c.what << ": never replaced";
        EXPECT_EQ(contents().substr(0, head.size()), head) << c.what;
        EXPECT_EQ(records.read("save1", "score", no_value), 43) << c.what << ": plays on";
        EXPECT_EQ(records.read("save1", "tp", no_value), 5) << c.what;
    }
}

TEST_F(ini_file_disk, a_write_that_would_pass_the_limit_keeps_the_file) {
    // One byte below the limit: 8 for the section line, 65526 for the filler and 1 for the newline
    // make 65535. The file itself is accepted, and the new score line is what would carry it over.
    const std::string text = "[save1]\n" + std::string(record_disk::max_size - 10, '#') + "\n";
    put(text);
    ini_file records(file_);
    testing::internal::CaptureStderr();
    records.write("save1", "score", 1234567);
    const std::string warning = testing::internal::GetCapturedStderr();
    EXPECT_NE(warning.find("grow past 64 KiB"), std::string::npos) << warning;
    EXPECT_EQ(contents(), text);
    EXPECT_EQ(records.read("save1", "score", no_value), 1234567);
}

TEST_F(ini_file_disk, a_record_file_that_is_a_link_is_written_through) {
    struct link_case {
        const char* what;
        void (*make)(const fs::path& link, const fs::path& elsewhere);
        const char* target; // the file that holds the records, under `elsewhere`
    };
    const link_case cases[] = {
        {"absolute link",
         [](const fs::path& link, const fs::path& e) { fs::create_symlink(e / "real.ini", link); },
         "real.ini"},
        {"relative link",
         [](const fs::path& link, const fs::path&) {
             // A relative link is resolved from the folder that holds it, not from the working
             // directory of the process.
             fs::create_symlink("elsewhere/real.ini", link);
         },
         "real.ini"},
        {"chain of two links",
         [](const fs::path& link, const fs::path& e) {
             fs::create_symlink("real.ini", e / "middle.ini");
             fs::create_symlink(e / "middle.ini", link);
         },
         "real.ini"},
    };
    for (const link_case& c : cases) {
        for (const bool target_exists : {true, false}) { // an empty file is a record file to be
            const fs::path elsewhere = dir_ / "elsewhere";
            fs::remove_all(elsewhere);
            // Removes the link of the previous round and not its target, as fs::remove does not
            // follow links.
            fs::remove(file_);
            fs::create_directory(elsewhere);
            c.make(file_, elsewhere);
            put(elsewhere / c.target, target_exists ? "; mine\n[save1]\ntp=2\n" : "");
            const fs::path link_before = fs::read_symlink(file_);

            ini_file(file_).write("save1", "score", 12);
            // A rename onto the link's own path would have turned it into a plain file, so the
            // replacement has to happen at the resolved target.
            ASSERT_TRUE(fs::is_symlink(file_)) << c.what;
            EXPECT_EQ(fs::read_symlink(file_), link_before) << c.what;
            // The comment and tp must survive with the score added to their section, while an
            // empty target gets the section line as well.
            EXPECT_EQ(contents(elsewhere / c.target),
                      target_exists ? "; mine\n[save1]\ntp=2\nscore=12\n" : "[save1]\nscore=12\n")
                << c.what;
            // A new object, so the value has to come from disk through the link.
            EXPECT_EQ(ini_file(file_).read("save1", "score", no_value), 12) << c.what;
            for (const fs::path& folder : {dir_, elsewhere})
                for (const std::string& name : entries(folder))
                    EXPECT_EQ(name.find(".tmp"), std::string::npos) << c.what << ": " << name;
            for (const std::string& name : entries(elsewhere))
                EXPECT_EQ(name.find(".lock"), std::string::npos) << c.what << ": " << name;
        }
    }
}

TEST_F(ini_file_disk, a_link_is_followed_only_when_it_is_safely_the_user_s_own) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give files to another user";
    constexpr uid_t nobody = 65534;
    struct trap {
        const char* what;
        std::string victim_text; // "" for no victim at all
        void (*set_up)(const fs::path& dir, const fs::path& link, const fs::path& victim);
    };
    // Apart from the dangling link, each case takes a link that would be followed and spoils one
    // thing about it. Another user's file has mode 0600, but root can read it regardless, so the
    // refusal must come from the ownership. A file with a second name would lose that tie if a
    // rename put a new file in its place.
    const trap cases[] = {
        {"a text file", "my diary\n", [](const fs::path&, const fs::path&, const fs::path&) {}},
        {"a file with a second name", "my diary\n",
         [](const fs::path&, const fs::path&, const fs::path& v) {
             fs::create_hard_link(v, fs::path(v).concat(".2"));
         }},
        {"another user's record file", "[save1]\nscore=3\n",
         [](const fs::path&, const fs::path&, const fs::path& v) {
             ASSERT_EQ(::chown(v.c_str(), nobody, nobody), 0);
             ASSERT_EQ(::chmod(v.c_str(), 0600), 0);
         }},
        {"another user's link", "[save1]\nscore=3\n",
         [](const fs::path&, const fs::path& l, const fs::path&) {
             // Changes the owner of the link itself; chown would follow it to the victim.
             ASSERT_EQ(::lchown(l.c_str(), nobody, nobody), 0);
         }},
        {"a folder others may write in", "[save1]\nscore=3\n",
         [](const fs::path& d, const fs::path&, const fs::path&) {
             ASSERT_EQ(::chmod(d.c_str(), 0777), 0);
         }},
        {"a dangling link", "", [](const fs::path&, const fs::path&, const fs::path&) {}},
    };
    for (const trap& c : cases) {
        const fs::path data = dir_ / "data", victims = dir_ / "victims";
        fs::remove_all(data);
        fs::remove_all(victims);
        fs::create_directory(data);
        fs::create_directory(victims);
        // Starts from a private folder whatever the umask, so that only the case that opens it to
        // others differs.
        ASSERT_EQ(::chmod(data.c_str(), 0700), 0);
        const fs::path link = data / "recordes.ini", victim = victims / ".bash_profile";
        if (!c.victim_text.empty()) put(victim, c.victim_text);
        fs::create_symlink(victim, link);
        // Runs once the link and the victim exist, since the cases change their owners, modes or
        // names.
        c.set_up(data, link, victim);
        struct stat before {};
        ::stat(victim.c_str(), &before);

        testing::internal::CaptureStderr();
        {
            ini_file records(link);
            records.write("save1", "score", 12);
            records.write("save1", "tp", 3);
            EXPECT_EQ(records.read("save1", "score", no_value), 12) << c.what << ": plays on";
        }
        const std::string warning = testing::internal::GetCapturedStderr();
        EXPECT_EQ(count_of(warning, "skyzupo: warning: cannot save"), 1) << c.what << warning;
        EXPECT_NE(warning.find("not following the link " + link.string()), std::string::npos)
            << c.what << ": " << warning;
        EXPECT_TRUE(fs::is_symlink(link)) << c.what;
        if (c.victim_text.empty()) {
            EXPECT_FALSE(fs::exists(victim)) << c.what << ": a dangling link made its file";
        } else {
            EXPECT_EQ(contents(victim), c.victim_text) << c.what;
            struct stat after {};
            ASSERT_EQ(::stat(victim.c_str(), &after), 0);
            // An unchanged inode shows that the file was not swapped for a copy with the same
            // text, which comparing contents would miss.
            EXPECT_EQ(after.st_ino, before.st_ino) << c.what;
            EXPECT_EQ(after.st_uid, before.st_uid) << c.what << ": owner changed";
            EXPECT_EQ(after.st_nlink, before.st_nlink) << c.what;
        }
        for (const std::string& name : entries(victims))
            EXPECT_TRUE(name.starts_with(".bash_profile")) << c.what << ": left " << name;
        ASSERT_EQ(::chmod(data.c_str(), 0700), 0);
    }
}

TEST_F(ini_file_disk, a_record_file_of_another_user_keeps_its_owner) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a file to another user";
    put("[save1]\nscore=3\n");
    ASSERT_EQ(::chown(file_.c_str(), 65534, 65534), 0);
    // A replacement is a new file and would belong to the writer, here root, so owner and group
    // have to be carried over. Unlike a file reached through a link, another user's file that lies
    // directly at the path is written.
    ini_file(file_).write("save1", "score", 12);
    struct stat info {};
    ASSERT_EQ(::stat(file_.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 65534u);
    EXPECT_EQ(info.st_gid, 65534u);
    EXPECT_EQ(contents(), "[save1]\nscore=12\n");
}

TEST_F(ini_file_disk, a_link_loop_is_not_written_and_the_game_plays_on) {
    // The two links point at each other, so resolving the path never reaches a file. A link may be
    // made before its target exists, which lets the first one come first.
    fs::create_symlink(dir_ / "b.ini", file_);
    fs::create_symlink(file_, dir_ / "b.ini");
    ini_file records(file_);
    testing::internal::CaptureStderr();
    records.write("save1", "score", 12);
    records.write("save1", "tp", 1);
    const std::string warning = testing::internal::GetCapturedStderr();
    // Both writes fail for the same reason and share one warning.
    EXPECT_EQ(count_of(warning, "skyzupo: warning:"), 1) << warning;
    EXPECT_TRUE(fs::is_symlink(file_));
    EXPECT_TRUE(fs::is_symlink(dir_ / "b.ini"));
    EXPECT_EQ(records.read("save1", "score", no_value), 12);
}

} // namespace
} // namespace sky
