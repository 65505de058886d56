#include "platform/runtime/sprite.hpp"

#include <cstdint>
#include <cstring>

namespace sky {

namespace {
// Names are short: a few fixed-size loads that cover their bytes (up to 16)
// and their length, mixed by one multiplication whose top bits pick the slot.
template <class T> T load(const char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline std::uint64_t name_hash(std::string_view s) {
    const char* p = s.data();
    const std::size_t n = s.size();
    std::uint64_t a = 0, b = 0;
    if (n >= 8) {
        a = load<std::uint64_t>(p);
        b = load<std::uint64_t>(p + n - 8);
    } else if (n >= 4) {
        a = load<std::uint32_t>(p) | std::uint64_t{load<std::uint32_t>(p + n - 4)} << 32;
    } else if (n > 0) {
        a = static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[n / 2]) << 8 |
            static_cast<unsigned char>(p[n - 1]) << 16;
    }
    return (a ^ ((b ^ n) * 0x9e3779b97f4a7c15ull)) * 0xff51afd7ed558ccdull;
}
inline bool same(std::string_view a, std::string_view b) {
    // Literals are merged by the linker: the same text is often the same bytes.
    return a.size() == b.size() && (a.data() == b.data() || a == b);
}
} // namespace

sprite_table::sprite_table(std::span<const sprite_info> rows) : rows_(rows) {
    std::size_t n = 8;
    shift_ = 61;
    while (n < 2 * rows.size()) {
        n *= 2;
        --shift_;
    }
    slots_.assign(n, -1);
    mask_ = n - 1;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::size_t i = name_hash(rows[r].name) >> shift_;
        while (slots_[i] >= 0 &&
               !same(rows_[static_cast<std::size_t>(slots_[i])].name, rows[r].name))
            i = (i + 1) & mask_;
        if (slots_[i] < 0) slots_[i] = static_cast<int>(r);
    }
}

const sprite_info* sprite_table::find(std::string_view name) const {
    for (std::size_t i = name_hash(name) >> shift_;; i = (i + 1) & mask_) {
        const int r = slots_[i];
        if (r < 0) return nullptr;
        const sprite_info& row = rows_[static_cast<std::size_t>(r)];
        if (same(row.name, name)) return &row;
    }
}

} // namespace sky
