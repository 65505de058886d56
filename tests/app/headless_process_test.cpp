// The game as a process among others, through the real binary: signals at
// awkward moments, a reader that goes away, files planted where the records
// go, no data folder at all.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "binary_fixture.hpp"

namespace sky::test {
namespace {

using namespace std::chrono_literals;

// Runs the binary as a child process and checks how it ends, what it prints and what it leaves in
// the data folder. Tests that need to act during a run use start() and wait_for(); the others use
// run(), which returns once the binary has ended. To stop the game in a known frame, a test calls
// blocking_shot() before start(), then wait_until_writing(), sends its signal, and calls drain()
// to let the game go on. The pipe has to be removed before the next round, because its name in
// dir_ is fixed.
class headless_process : public headless_run {
  protected:
    // Starts the binary with these arguments and stdout/stderr into files
    // (stdout into `out_fd` when given).
    pid_t start(const std::vector<std::string>& args, int out_fd = -1) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            const int err_fd =
                ::open((dir_ / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(err_fd, 2);
            if (out_fd >= 0) ::dup2(out_fd, 1);
            // An inherited copy of the read end would keep a pipe open after the test closes its
            // own, and the game would never get "Broken pipe".
            for (int fd = 3; fd < 1024; ++fd) // no stray end of the test's pipes
                ::close(fd);
            // execv wants pointers to non-const char. The strings in `args` stay alive until the
            // exec, and the list must end with a null pointer.
            std::vector<char*> argv{const_cast<char*>("skyzupo")};
            for (const std::string& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(SKYZUPO_BINARY, argv.data());
            ::_exit(127);
        }
        return pid;
    }
    // Waits up to `limit` for it to end; kills it (and fails) past that.
    int wait_for(pid_t pid, std::chrono::milliseconds limit) {
        const auto give_up = std::chrono::steady_clock::now() + limit;
        int status = 0;
        // With WNOHANG, waitpid gives 0 while the child still runs, so the loop can watch the
        // clock between looks.
        while (::waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > give_up) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                ADD_FAILURE() << "still running after " << limit.count() << " ms";
                return -1;
            }
            std::this_thread::sleep_for(5ms);
        }
        err = read(dir_ / "stderr.txt");
        return status;
    }
    // A screenshot into a pipe: once the game writes it, it stands inside
    // that frame until drain() reads it out, so a signal lands in a known
    // frame however fast or slow the build.
    fs::path blocking_shot() {
        const fs::path fifo = dir_ / "shot.png";
        EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        return fifo;
    }
    // Returns once the first bytes of the screenshot are in the pipe. The picture is larger than
    // the 4096 bytes the pipe holds, so the game stays blocked in its write. The caller owns the
    // returned descriptor and must drain or close it.
    static int wait_until_writing(const fs::path& fifo) {
        // Without O_NONBLOCK this open would wait for the game to open the other end, with no time
        // limit. The poll below waits for at most 60 seconds instead.
        const int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        EXPECT_GE(fd, 0);
        ::fcntl(fd, F_SETPIPE_SZ, 4096); // far less than a screenshot
        pollfd ready{fd, POLLIN, 0};
        EXPECT_EQ(::poll(&ready, 1, 60'000), 1) << "the game never reached the frame";
        return fd;
    }
    // Takes the pipe back to blocking reads, so that the loop waits for the rest of the picture
    // and ends when the game closes its end. A non-blocking read would stop at the first moment
    // the pipe was empty.
    static void drain(int fd) {
        ::fcntl(fd, F_SETFL, 0);
        char buffer[65536];
        while (::read(fd, buffer, sizeof buffer) > 0) {
        }
        ::close(fd);
    }
    std::string data_dir() const { return (dir_ / "data").string(); }
    std::string records() { return read(dir_ / "data" / "recordes.ini"); }
};

// Start tap, then flaps until the body hits a wall high up (seed 3): it falls
// dead from frame 91 and lands, raising the panel, at frame 148. `then`
// follows from frame 100 on.
std::string flaps_into_a_wall(const std::string& then) {
    std::string s = "5 tap 240 700\n";
    // Nine flaps, at frames 20, 29, 38 and so on up to 92. The last one comes after the death at
    // 91.
    for (int f = 20; f < 100; f += 9)
        s += std::to_string(f) + " tap 240 300\n";
    return s + then;
}

// Frame 110 lies between the death at 91 and the landing at 148, so the panel has not yet counted
// the game when the quit arrives. The quit itself has to do the counting and saving.
TEST_F(headless_process, a_quit_during_the_death_fall_keeps_the_finished_game) {
    struct quit_case {
        const char* what;
        int signal; // 0: Backspace in the script
    };
    for (const quit_case c :
         {quit_case{"SIGTERM", SIGTERM}, quit_case{"SIGHUP", SIGHUP}, quit_case{"Backspace", 0}}) {
        fs::remove_all(dir_ / "data");
        fs::create_directories(dir_ / "data");
        // A record below any score: the panel's count raises it to this game's 0.
        file("data/recordes.ini", "[save1]\nscore=-5\n");
        // Backspace is scripted for frame 110, the same frame in which the signal cases are held
        // by their screenshot. All three quits therefore meet the game in the same state.
        const fs::path input =
            file("input.txt", flaps_into_a_wall(c.signal == 0 ? "110 key BACKSPACE\n" : ""));
        std::vector<std::string> args = {"--headless", "--frames",     "100000",     "--seed",  "3",
                                         "--input",    input.string(), "--data-dir", data_dir()};
        fs::path fifo;
        if (c.signal != 0) {
            fifo = blocking_shot();
            args.push_back("--screenshot");
            args.push_back("110:" + fifo.string());
        }
        const pid_t pid = start(args);
        if (c.signal != 0) {
            const int shot = wait_until_writing(fifo); // at frame 110, the body mid-air
            ASSERT_EQ(::kill(pid, c.signal), 0);
            // Gives the signal time to arrive while the game is still blocked. Draining at once
            // could let it run on past frame 110 first.
            std::this_thread::sleep_for(100ms);
            drain(shot);
            fs::remove(fifo);
        }
        const int status = wait_for(pid, 20s);
        // A normal exit is required: a process ended by the signal's default action would fail
        // here.
        ASSERT_TRUE(WIFEXITED(status)) << c.what << ": " << err;
        EXPECT_EQ(WEXITSTATUS(status), 0) << c.what << ": " << err;
        const std::string ini = records();
        EXPECT_NE(ini.find("score=0\n"), std::string::npos) << c.what << ": the record\n" << ini;
        EXPECT_NE(ini.find("tp=1\n"), std::string::npos) << c.what << ": the XP\n" << ini;
    }
}

// The first signal only asks for a stop, which a game stuck in a write cannot act on. A different
// second signal must then kill it, and the status must name that second signal. The pipe is closed
// only after the wait, since closing it earlier would free the blocked write and let the game end
// another way.
TEST_F(headless_process, a_second_stop_of_another_kind_ends_the_program_at_once) {
    const std::pair<int, int> pairs[] = {{SIGTERM, SIGINT}, {SIGINT, SIGHUP}, {SIGHUP, SIGTERM}};
    for (const auto& [first, second] : pairs) {
        // Stuck inside frame 10, where the first stop cannot be seen.
        const fs::path fifo = blocking_shot();
        const pid_t pid = start({"--headless", "--frames", "100", "--data-dir", data_dir(),
                                 "--screenshot", "10:" + fifo.string()});
        const int shot = wait_until_writing(fifo);
        ASSERT_EQ(::kill(pid, first), 0);
        std::this_thread::sleep_for(100ms);
        ASSERT_EQ(::kill(pid, second), 0);
        const int status = wait_for(pid, 3s);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == second)
            << first << " then " << second << ": status " << status;
        ::close(shot);
        fs::remove(fifo);
    }
}

// Reads about 2 MB of trace and then closes the pipe, so a later write by the game fails. The game
// must report that as an ordinary write error with exit code 1, not die of SIGPIPE, and must still
// save the finished game.
TEST_F(headless_process, a_trace_into_a_closed_pipe_saves_then_fails_with_one_message) {
    int pipe_fds[2];
    ASSERT_EQ(::pipe(pipe_fds), 0);
    // The panel is up from frame 49; the reader leaves well after that.
    const fs::path input = file("fall.txt", "5 tap 240 700\n");
    const pid_t pid = start({"--headless", "--frames", "100000", "--seed", "3", "--input",
                             input.string(), "--data-dir", data_dir(), "--trace", "/dev/stdout"},
                            pipe_fds[1]);
    ::close(pipe_fds[1]);
    std::size_t got = 0;
    char buffer[65536];
    while (got < 2'000'000) {
        const ssize_t n = ::read(pipe_fds[0], buffer, sizeof buffer);
        // Zero means that the game has closed its end already, and a negative result is a read
        // error. Waiting for more would be pointless.
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(pipe_fds[0]);
    const int status = wait_for(pid, 20s);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    // Comparing the whole text also proves that nothing else was printed.
    EXPECT_EQ(err, "skyzupo: cannot write the trace file /dev/stdout: Broken pipe\n");
    EXPECT_NE(records().find("tp=1\n"), std::string::npos) << "the game over is kept";
    for (const auto& e : fs::directory_iterator(dir_ / "data"))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

// One game to its panel and a hold on it: a save with every key.
const char* one_saved_game = "5 tap 240 700\n60 press 240 400\n62 release\n";

TEST_F(headless_process, a_user_s_file_shaped_like_an_old_temporary_stays) {
    file("data/recordes.ini", "[save1]\ntp=5\n");
    const fs::path backup = file("data/.recordes.ini.backup", "backup\n");
    // Backdates the file, so that its age as well as its name could make it pass for a leftover
    // temporary.
    ASSERT_EQ(std::system(("touch -d '2 minutes ago' " + backup.string()).c_str()), 0);
    EXPECT_EQ(run("--headless --frames 100 --seed 3 --input " +
                  file("game.txt", one_saved_game).string() + data()),
              0)
        << err;
    // 5 XP plus 1 for this game gives 6. This shows that a save really took place beside the
    // backup file, so its survival means something.
    EXPECT_NE(records().find("tp=6\n"), std::string::npos) << records();
    EXPECT_EQ(read(backup), "backup\n");
}

// The record file is replaced by a link to a file outside the data folder. The game must warn,
// exit with 0, and neither create the target of a dangling link nor change an existing one.
TEST_F(headless_process, a_planted_link_is_not_followed_and_the_game_plays_on) {
    const fs::path victims = dir_ / "victims";
    fs::create_directories(victims);
    const fs::path game = file("game.txt", one_saved_game);
    struct plant {
        const char* what;
        std::string victim_text; // "" for none: a dangling link
    };
    for (const plant& p : {plant{"dangling", ""}, plant{"a text file", "export PATH\n"}}) {
        // Removes the link of the previous round but not its target, as remove_all does not follow
        // links. The target is therefore removed separately below.
        fs::remove_all(dir_ / "data");
        fs::create_directories(dir_ / "data");
        fs::remove(victims / ".bash_profile");
        if (!p.victim_text.empty()) file("victims/.bash_profile", p.victim_text);
        fs::create_symlink(victims / ".bash_profile", dir_ / "data" / "recordes.ini");
        EXPECT_EQ(run("--headless --frames 100 --seed 3 --input " + game.string() + data()), 0)
            << p.what << ": " << err;
        EXPECT_NE(err.find("not following the link"), std::string::npos) << p.what << ": " << err;
        EXPECT_EQ(fs::exists(victims / ".bash_profile"), !p.victim_text.empty()) << p.what;
        if (!p.victim_text.empty()) {
            EXPECT_EQ(read(victims / ".bash_profile"), p.victim_text) << p.what;
        }
        // Counts the entries in the folder: none for the dangling link, one for the text file. A
        // temporary file written next to the target would raise the count.
        EXPECT_EQ(std::distance(fs::directory_iterator(victims), fs::directory_iterator()),
                  p.victim_text.empty() ? 0 : 1)
            << p.what << ": nothing left beside the victim";
    }
}

TEST_F(headless_process, an_unreadable_record_file_is_told_at_start_and_kept) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run as another user";
    const fs::path ini = file("data/recordes.ini", "[save1]\nscore=40\n");
    // Only the owner, root, may read the records, while the script and the folder are opened to
    // others. That way the records are the one thing user 65534 is refused.
    ASSERT_EQ(::chmod(ini.c_str(), 0600), 0);
    const fs::path game = file("game.txt", one_saved_game);
    ASSERT_EQ(::chmod(game.c_str(), 0644), 0);
    ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
    // The panel comes up at frame 49, so a run of 40 frames ends before this game is over. The
    // message must come without waiting for a save.
    EXPECT_EQ(run("--headless --frames 40 --seed 3 --input " + game.string() + data(),
                  "setpriv --reuid=65534 --regid=65534 --clear-groups"),
              0)
        << err;
    EXPECT_NE(err.find(ini.string() + " was not read (Permission denied)"), std::string::npos)
        << err;
    EXPECT_EQ(read(ini), "[save1]\nscore=40\n");
}

TEST_F(headless_process, without_a_data_folder_the_game_plays_without_saving) {
    const fs::path cwd = dir_ / "cwd";
    fs::create_directories(cwd);
    // Three ways to have no usable folder: both variables unset, both empty, and a HOME below
    // "no", which is made a plain file so that no folder can be created under it.
    const std::string envs[] = {"env -u HOME -u XDG_DATA_HOME", "env HOME= XDG_DATA_HOME=",
                                "env -u XDG_DATA_HOME HOME=" + (dir_ / "no" / "x").string()};
    for (const std::string& env : envs) {
        if (env.find("/no/") != std::string::npos) file("no", "a file, not a folder");
        EXPECT_EQ(run("--headless --frames 100 --seed 3 --input " +
                          file("game.txt", one_saved_game).string(),
                      "cd " + cwd.string() + " && " + env),
                  0)
            << env << ": " << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << env << ": " << err;
        EXPECT_NE(err.find("no data folder"), std::string::npos) << env << ": " << err;
        // With an empty HOME, a path built from it could turn out relative and land in the current
        // folder. The run starts in an empty one to make that visible.
        EXPECT_TRUE(fs::is_empty(cwd)) << env << ": saved into the current folder";
    }
}

TEST_F(headless_process, a_script_above_16_mib_is_refused) {
    std::string big;
    // Each line is 45 bytes, so the loop stops at 372,828 lines or 16,777,260 bytes, just 44 above
    // the limit of 16,777,216.
    while (big.size() <= (16u << 20))
        big += "10 move 120 400 # a line of a long recording\n";
    EXPECT_EQ(run("--headless --frames 5 --input " + file("big.txt", big).string() + data()), 2);
    EXPECT_NE(err.find("big.txt is larger than 16 MiB"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST_F(headless_process, a_script_that_does_not_fit_in_memory_is_bad_input_not_an_abort) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer needs more address space than the limit leaves";
#endif
    // Just under the size limit, of the shortest lines: some 3 million events.
    std::string big;
    big.reserve(16u << 20);
    // Ten bytes a line gives 1,677,721 lines or 16,777,210 bytes, 6 below the limit. The size
    // check lets the script through, and memory has to run out while it is being read.
    while (big.size() + 10 < (16u << 20))
        big += "1 tap 1 1\n";
    const fs::path script = file("big.txt", big);
    big = {};
    // The shell counts this limit in KiB, so the game gets about 195 MiB of address space. Exit
    // code 2 shows that the failed allocation was caught; an abort would end the process by a
    // signal.
    EXPECT_EQ(run("--headless --frames 5 --input " + script.string() + data(), "ulimit -v 200000;"),
              2)
        << err;
    EXPECT_EQ(err, "skyzupo: not enough memory to read the input script " + script.string() + "\n");
}

} // namespace
} // namespace sky::test
