#pragma once
// A small streaming JSON writer for the trace: one line of text built in a
// buffer that keeps its capacity from line to line, so a frame's line costs
// no allocation once the buffer has grown. Commas are placed by the writer;
// numbers print as the trace has always printed them (whole numbers without
// a point, others in their shortest round-trip form, non-finite as null).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace sky {

class json_line {
  public:
    void clear() {
        size_ = 0;
        depth_ = 0;
        first_ = 1;
        after_key_ = false;
    }
    std::string_view text() const { return {buf_.data(), size_}; }

    void begin_object() { open('{'); }
    void end_object() { close('}'); }
    void begin_array() { open('['); }
    void end_array() { close(']'); }
    // The name of the next value in an object.
    void key(std::string_view name);

    // A game number: whole ones as integers, the rest as doubles.
    void number(double v);
    void integer(std::int64_t v);
    void boolean(bool v) { raw(v ? "true" : "false"); }
    void null() { raw("null"); }
    void string(std::string_view s);
    // A character outside any value (the line's end).
    void raw_char(char c) { put(c); }

  private:
    // The comma before a value that is not the first in its container.
    void separate() {
        if (after_key_) {
            after_key_ = false;
            return;
        }
        const std::uint64_t bit = std::uint64_t{1} << depth_;
        if (first_ & bit)
            first_ &= ~bit;
        else
            put(',');
    }
    void raw(std::string_view s) {
        separate();
        put(s);
    }
    // Room for n more bytes; the buffer only ever grows.
    char* room(std::size_t n) {
        if (size_ + n > buf_.size()) buf_.resize(2 * (size_ + n));
        return buf_.data() + size_;
    }
    void put(char c) {
        *room(1) = c;
        ++size_;
    }
    void put(std::string_view s);
    void open(char c);
    void close(char c);

    std::string buf_; // its whole size is room; size_ bytes are written
    std::size_t size_ = 0;
    // Bit d is set while the container at depth d has no value yet; the trace
    // nests only a few levels.
    std::uint64_t first_ = 1;
    int depth_ = 0;
    bool after_key_ = false;
};

} // namespace sky
