#pragma once
// The trace: JSON Lines, one object per frame, written after the frame's draw.
// Tools read these names; keep them stable.
#include <ostream>

#include "app/json_line.hpp"
#include "platform/runtime/world.hpp"

namespace sky {

class trace_writer {
  public:
    trace_writer(std::ostream& out, bool with_draws) : out_(out), with_draws_(with_draws) {}
    trace_writer(const trace_writer&) = delete;
    trace_writer& operator=(const trace_writer&) = delete;
    ~trace_writer() { flush(); }
    // The frame's line. Lines are gathered and handed to the stream a few
    // hundred kilobytes at a time: a frame's line is several kilobytes, and
    // one system write for each would cost about a third of the trace.
    void write_frame(world& w);
    // Hands what is gathered to the stream (before it is closed or read).
    void flush();

  private:
    static constexpr std::size_t chunk = 256 * 1024;
    std::ostream& out_;
    bool with_draws_;
    json_line lines_; // reused: its buffer keeps its size from chunk to chunk
};

} // namespace sky
