#include "app/json_line.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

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

void json_line::put(std::string_view s) {
    std::memcpy(room(s.size()), s.data(), s.size());
    size_ += s.size();
}

void json_line::open(char c) {
    separate();
    put(c);
    ++depth_;
    first_ |= std::uint64_t{1} << depth_;
}

void json_line::close(char c) {
    --depth_;
    put(c);
}

void json_line::key(std::string_view name) {
    // Names are the game's own identifiers: nothing in them needs escaping.
    separate();
    char* at = room(name.size() + 3);
    at[0] = '"';
    std::memcpy(at + 1, name.data(), name.size());
    at[name.size() + 1] = '"';
    at[name.size() + 2] = ':';
    size_ += name.size() + 3;
    after_key_ = true;
}

void json_line::integer(std::int64_t v) {
    separate();
    char* at = room(24);
    if (v >= 0 && v < 10) { // most of the trace's numbers
        *at = static_cast<char>('0' + v);
        ++size_;
        return;
    }
    size_ += static_cast<std::size_t>(std::to_chars(at, at + 24, v).ptr - at);
}

void json_line::number(double v) {
    if (!std::isfinite(v)) return null();
    if (v == std::floor(v) && std::fabs(v) < 9.0e15) return integer(static_cast<std::int64_t>(v));
    separate();
    // The JSON library's own shortest round-trip form, so every number reads
    // as it did when the trace was a JSON tree.
    char* at = room(64);
    size_ += static_cast<std::size_t>(nlohmann::detail::to_chars(at, at + 64, v) - at);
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
