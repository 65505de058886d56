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
    void write_frame(world& w);

  private:
    std::ostream& out_;
    bool with_draws_;
    json_line line_; // reused: its buffer keeps its size from frame to frame
};

} // namespace sky
