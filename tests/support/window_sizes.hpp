#pragma once
// Window sizes for tests that draw the game at several sizes: a size prints
// and names its test case as WIDTHxHEIGHT.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace sky::test {

struct window_size {
    int width, height;
};

inline void PrintTo(const window_size& s, std::ostream* os) {
    *os << s.width << "x" << s.height;
}

inline std::string size_name(const ::testing::TestParamInfo<window_size>& one) {
    return std::to_string(one.param.width) + "x" + std::to_string(one.param.height);
}

} // namespace sky::test
