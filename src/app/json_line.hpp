#pragma once
// A small streaming JSON writer for the trace: lines of text built in a
// buffer that keeps its capacity from line to line, so a frame's line costs
// no allocation once the buffer has grown. Commas are placed by the writer;
// numbers print as the trace has always printed them (whole numbers without
// a point, others in their shortest round-trip form, non-finite as null).
//
// A trace line holds a thousand names and numbers, so the common cases (a
// name written in the code, a small whole number) are inline and short.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

namespace sky {

class json_line {
  public:
    // Drops all text and starts a line.
    void clear() {
        size_ = 0;
        new_line();
    }
    // Ends the line ('\n') and starts the next after it, keeping the text:
    // several lines can be gathered before they are written out.
    void end_line() {
        put('\n');
        new_line();
    }
    std::string_view text() const { return {buf_.get(), size_}; }
    std::size_t size() const { return size_; }

    void begin_object() { open('{'); }
    void end_object() { close('}'); }
    void begin_array() { open('['); }
    void end_array() { close(']'); }
    // The name of the next value in an object. Names are the game's own
    // identifiers: nothing in them needs escaping.
    void key(std::string_view name);
    // The same for a name written in the code: its length is known here.
    template <std::size_t N> void key(const char (&name)[N]) {
        char* at = room(N + 3);
        *at = ',';
        at += comma();
        *at = '"';
        std::memcpy(at + 1, name, N - 1);
        at += N;
        at[0] = '"';
        at[1] = ':';
        size_ = static_cast<std::size_t>(at + 2 - buf_.get());
        after_key_ = true;
    }

    // A game number: whole ones as integers, the rest as doubles.
    void number(double v) {
        if (v >= 0 && v < 10) { // most of the trace's numbers
            const int digit = static_cast<int>(v);
            if (digit == v) return put_digit(digit);
        }
        any_number(v);
    }
    void integer(std::int64_t v) {
        if (v >= 0 && v < 10) return put_digit(static_cast<int>(v));
        any_integer(v);
    }
    void boolean(bool v) {
        if (v)
            raw("true");
        else
            raw("false");
    }
    void null() { raw("null"); }
    void string(std::string_view s);
    // A string that is one of the game's own identifiers (a kind, an image,
    // a font): like a name, nothing in it needs escaping.
    void identifier(std::string_view s);
    // A value already in JSON form (one of the trace's own constants).
    template <std::size_t N> void literal(const char (&json)[N]) { raw(json); }
    // Members already in JSON form, each with its leading comma, for an
    // object that has a member already: the common tail of a trace object.
    template <std::size_t N> void members(const char (&json)[N]) {
        assert(!(first_ & (std::uint64_t{1} << depth_)) && !after_key_ &&
               "json_line::members() goes after a whole member of the object");
        std::memcpy(room(N - 1), json, N - 1);
        size_ += N - 1;
    }

  private:
    void new_line() {
        depth_ = 0;
        first_ = 1;
        after_key_ = false;
    }
    // 1 when a comma goes before the next key or value (it is not the first
    // in its container), else 0; either way the container is no longer empty.
    std::size_t comma() {
        const std::uint64_t bit = std::uint64_t{1} << depth_;
        const bool first = (first_ & bit) != 0;
        first_ &= ~bit;
        return first ? 0 : 1;
    }
    // The comma before a value that is not the first in its container.
    void separate() {
        if (after_key_) {
            after_key_ = false;
            return;
        }
        if (comma()) put(',');
    }
    template <std::size_t N> void raw(const char (&s)[N]) {
        separate();
        std::memcpy(room(N - 1), s, N - 1);
        size_ += N - 1;
    }
    void put_digit(int d) {
        separate();
        put(static_cast<char>('0' + d));
    }
    void any_number(double v);
    void any_integer(std::int64_t v);
    // Room for n more bytes; the buffer only ever grows.
    char* room(std::size_t n) {
        if (n > capacity_ - size_) grow(n);
        return buf_.get() + size_;
    }
    void grow(std::size_t n);
    void put(char c) {
        *room(1) = c;
        ++size_;
    }
    void open(char c) {
        separate();
        put(c);
        ++depth_;
        first_ |= std::uint64_t{1} << depth_;
    }
    void close(char c) {
        --depth_;
        put(c);
    }

    std::unique_ptr<char[]> buf_; // capacity_ bytes, of which size_ are written
    std::size_t capacity_ = 0, size_ = 0;
    // Bit d is set while the container at depth d has no value yet; the trace
    // nests only a few levels.
    std::uint64_t first_ = 1;
    int depth_ = 0;
    bool after_key_ = false;
};

} // namespace sky
