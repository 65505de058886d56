#pragma once
// A text made from a few numbers, kept while they stay the same: the title
// shows the same record and XP frame after frame, and a score changes only
// on a pass, so the digits are not formed again for every draw.
#include <array>
#include <cstddef>
#include <cstring>
#include <string>

namespace sky {

template <std::size_t N> class cached_text {
  public:
    // make() must build the text from `numbers` alone: it runs again only
    // when one of them differs bit for bit from the last call's, so the text
    // returned is always the one make() would give now.
    template <class Make>
    const std::string& get(const std::array<double, N>& numbers, Make&& make) {
        if (!made_ || std::memcmp(numbers.data(), numbers_.data(), sizeof numbers_) != 0) {
            text_ = make();
            numbers_ = numbers;
            made_ = true;
        }
        return text_;
    }

  private:
    std::array<double, N> numbers_{};
    std::string text_;
    bool made_ = false;
};

} // namespace sky
