#include "platform/runtime/fields.hpp"

#include <cmath>

namespace sky {

namespace {
// Array indices are game numbers: round to the nearest whole, negative is none.
long slot(double index) {
    if (!std::isfinite(index)) return -1;
    return std::lround(index);
}
constexpr long max_array_length = 1 << 22; // a runaway index must not eat the memory
} // namespace

double grow_array::get(double index) const {
    const long i = slot(index);
    if (i < 0 || static_cast<std::size_t>(i) >= v_.size()) return 0;
    return v_[static_cast<std::size_t>(i)];
}

void grow_array::set(double index, double value) {
    const long i = slot(index);
    if (i < 0 || i >= max_array_length) return;
    if (static_cast<std::size_t>(i) >= v_.size()) v_.resize(static_cast<std::size_t>(i) + 1, 0.0);
    v_[static_cast<std::size_t>(i)] = value;
}

} // namespace sky
