#pragma once
// A fresh folder per test with the record file's path inside it, and small
// helpers to put and look at files there.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace sky::test {

namespace fs = std::filesystem;

inline constexpr double no_value = -7; // a fallback no file in these tests holds
inline const std::string lock_name = ".recordes.ini.lock"; // stays beside the file after a write
inline const std::string temp_name = ".recordes.ini.tmp";
inline const std::vector<std::string> file_and_lock = {lock_name, "recordes.ini"};

inline int count_of(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// Each test gets a fresh folder with the record file's path inside it.
class ini_file_test : public testing::Test {
  protected:
    void SetUp() override {
        std::string name = (fs::temp_directory_path() / "skyzupo-ini-XXXXXX").string();
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        dir_ = name;
        file_ = dir_ / "recordes.ini";
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    static void put(const fs::path& p, const std::string& text) {
        std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
    }
    static std::string contents(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    static std::vector<std::string> entries(const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    void put(const std::string& text) const { put(file_, text); }
    std::string contents() const { return contents(file_); }

    fs::path dir_;
    fs::path file_;
};

} // namespace sky::test
