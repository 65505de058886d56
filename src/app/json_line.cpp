#include "app/json_line.hpp"

#include <array>
#include <cmath>
#include <cstring>
#include <memory>

#include "platform/runtime/decimal.hpp"

namespace sky {

namespace {
// 1 for the bytes a JSON string cannot hold as they are.
constexpr auto needs_escape = [] {
    std::array<bool, 256> t{};
    for (int c = 0; c < 0x20; ++c)
        t[static_cast<std::size_t>(c)] = true;
    t['"'] = t['\\'] = true;
    return t;
}();
} // namespace

void json_line::grow(std::size_t n) {
    const std::size_t capacity = 2 * (size_ + n);
    std::unique_ptr<char[]> bigger(new char[capacity]);
    if (size_ > 0) std::memcpy(bigger.get(), buf_.get(), size_);
    buf_ = std::move(bigger);
    capacity_ = capacity;
}

namespace {
// Most names are short: no call for them.
void copy_short(char* to, const char* from, std::size_t n) {
    if (n >= 8 && n <= 16) {
        std::memcpy(to, from, 8);
        std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4 && n < 8) {
        std::memcpy(to, from, 4);
        std::memcpy(to + n - 4, from + n - 4, 4);
    } else if (n < 4) {
        for (std::size_t i = 0; i < n; ++i)
            to[i] = from[i];
    } else {
        std::memcpy(to, from, n);
    }
}
} // namespace

void json_line::key(std::string_view name) {
    char* at = room(name.size() + 4);
    *at = ',';
    at += comma();
    *at = '"';
    copy_short(at + 1, name.data(), name.size());
    at += name.size() + 1;
    at[0] = '"';
    at[1] = ':';
    size_ = static_cast<std::size_t>(at + 2 - buf_.get());
    after_key_ = true;
}

void json_line::identifier(std::string_view s) {
    separate();
    char* at = room(s.size() + 2);
    at[0] = '"';
    copy_short(at + 1, s.data(), s.size());
    at[s.size() + 1] = '"';
    size_ += s.size() + 2;
}

void json_line::any_integer(std::int64_t v) {
    separate();
    char* at = room(24);
    // Two digits at a time from the back, after counting them.
    static constexpr char pairs[] = "00010203040506070809101112131415161718192021222324"
                                    "25262728293031323334353637383940414243444546474849"
                                    "50515253545556575859606162636465666768697071727374"
                                    "75767778798081828384858687888990919293949596979899";
    std::uint64_t n = static_cast<std::uint64_t>(v);
    if (v < 0) {
        *at++ = '-';
        ++size_;
        n = ~n + 1; // also right for the smallest int64
    }
    // Coordinates, colours and ids: mostly two or three digits.
    std::size_t digits = n < 10 ? 1 : n < 100 ? 2 : n < 1000 ? 3 : 4;
    for (std::uint64_t m = n / 10000; m != 0; m /= 10)
        ++digits;
    char* p = at + digits;
    while (n >= 100) {
        const std::size_t i = static_cast<std::size_t>(n % 100) * 2;
        n /= 100;
        *--p = pairs[i + 1];
        *--p = pairs[i];
    }
    if (n >= 10) {
        *--p = pairs[n * 2 + 1];
        *--p = pairs[n * 2];
    } else {
        *--p = static_cast<char>('0' + n);
    }
    size_ += digits;
}

void json_line::any_number(double v) {
    if (!std::isfinite(v)) return null();
    // Whole numbers of the int64 range print as integers; the test needs no
    // rounding call.
    if (std::fabs(v) < 9.0e15) {
        const auto whole = static_cast<std::int64_t>(v);
        if (static_cast<double>(whole) == v) return integer(whole);
    }
    separate();
    // The shortest digits that read back, laid out as the trace has always
    // printed them: plainly from 1e-4 up to 1e15 ("0.0001", "12.5"), with a
    // point when whole, else with an exponent of two digits or more ("1e-05").
    char* const start = room(32);
    char* at = start;
    if (std::signbit(v)) *at++ = '-';
    const shortest_decimal s = shortest_digits(v);
    const int k = s.count, n = s.point;
    const auto copy = [&](int from, int to) {
        for (int i = from; i < to; ++i)
            *at++ = s.digits[i];
    };
    const auto zeros = [&](int count) {
        for (int i = 0; i < count; ++i)
            *at++ = '0';
    };
    if (k <= n && n <= 15) {
        copy(0, k);
        zeros(n - k);
        *at++ = '.';
        *at++ = '0';
    } else if (0 < n && n <= 15) {
        copy(0, n);
        *at++ = '.';
        copy(n, k);
    } else if (-4 < n && n <= 0) {
        *at++ = '0';
        *at++ = '.';
        zeros(-n);
        copy(0, k);
    } else {
        copy(0, 1);
        if (k > 1) {
            *at++ = '.';
            copy(1, k);
        }
        const int e = n - 1;
        *at++ = 'e';
        *at++ = e < 0 ? '-' : '+';
        const int power = e < 0 ? -e : e;
        if (power >= 100) *at++ = static_cast<char>('0' + power / 100);
        *at++ = static_cast<char>('0' + power / 10 % 10);
        *at++ = static_cast<char>('0' + power % 10);
    }
    size_ += static_cast<std::size_t>(at - start);
}

void json_line::string(std::string_view s) {
    separate();
    char* const start = room(2 + 6 * s.size()); // every byte escaped, at worst
    char* at = start;
    *at++ = '"';
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (!needs_escape[c]) {
            *at++ = ch;
            continue;
        }
        *at++ = '\\';
        switch (c) {
        case '"':
        case '\\':
            *at++ = ch;
            break;
        case '\b':
            *at++ = 'b';
            break;
        case '\f':
            *at++ = 'f';
            break;
        case '\n':
            *at++ = 'n';
            break;
        case '\r':
            *at++ = 'r';
            break;
        case '\t':
            *at++ = 't';
            break;
        default: {
            static constexpr char hex[] = "0123456789abcdef";
            for (const char h : {'u', '0', '0', hex[c >> 4], hex[c & 15]})
                *at++ = h;
        }
        }
    }
    *at++ = '"';
    size_ += static_cast<std::size_t>(at - start);
}

} // namespace sky
