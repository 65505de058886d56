#pragma once
// Runs the real binary in a scratch folder of its own, with a data folder,
// and reads back what it printed and wrote.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace sky::test {

namespace fs = std::filesystem;

class headless_run : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("skyzupo-headless-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path file(const std::string& name, const std::string& text) {
        const fs::path p = dir_ / name;
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
    // Runs the game; returns the exit status, with stderr in `err`.
    int run(const std::string& args, const std::string& env = "") {
        const fs::path err_file = dir_ / "stderr.txt";
        const std::string cmd = env + " " + std::string(SKYZUPO_BINARY) + " " + args + " >" +
                                (dir_ / "stdout.txt").string() + " 2>" + err_file.string();
        const int st = std::system(cmd.c_str());
        std::ifstream in(err_file);
        std::stringstream ss;
        ss << in.rdbuf();
        err = ss.str();
        return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    }
    std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::string data() const { return " --data-dir " + (dir_ / "data").string(); }

    fs::path dir_;
    std::string err;
};

} // namespace sky::test
