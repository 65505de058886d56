#include "platform/runtime/sprite.hpp"

#include <cstdint>
#include <cstring>

namespace sky {

namespace {
// Names are short: their length and first and last eight bytes tell them
// apart well enough, and cost a few instructions.
std::size_t name_hash(std::string_view s) {
    std::uint64_t a = 0, b = 0;
    std::memcpy(&a, s.data(), s.size() < 8 ? s.size() : 8);
    if (s.size() > 8) std::memcpy(&b, s.data() + s.size() - 8, 8);
    std::uint64_t h = (a ^ (b * 0x9e3779b97f4a7c15ull) ^ s.size()) * 0xff51afd7ed558ccdull;
    return static_cast<std::size_t>(h ^ (h >> 29));
}
} // namespace

sprite_table::sprite_table(std::span<const sprite_info> rows) : rows_(rows) {
    std::size_t n = 8;
    while (n < 2 * rows.size())
        n *= 2;
    slots_.assign(n, -1);
    mask_ = n - 1;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::size_t i = name_hash(rows[r].name) & mask_;
        while (slots_[i] >= 0 && rows_[static_cast<std::size_t>(slots_[i])].name != rows[r].name)
            i = (i + 1) & mask_;
        if (slots_[i] < 0) slots_[i] = static_cast<int>(r);
    }
}

const sprite_info* sprite_table::find(std::string_view name) const {
    for (std::size_t i = name_hash(name) & mask_;; i = (i + 1) & mask_) {
        const int r = slots_[i];
        if (r < 0) return nullptr;
        const sprite_info& row = rows_[static_cast<std::size_t>(r)];
        if (row.name == name) return &row;
    }
}

} // namespace sky
