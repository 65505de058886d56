#pragma once
// A draw that must not inherit another entity's opacity sets its own for a
// few calls and gives the carried one back, so the draws after it still see
// what the one before left.
#include "platform/runtime/canvas.hpp"

namespace sky {

class own_opacity {
  public:
    own_opacity(canvas& c, double alpha) : c_(c), carried_(c.alpha()) { c_.set_alpha(alpha); }
    ~own_opacity() { c_.set_alpha(carried_); }
    own_opacity(const own_opacity&) = delete;
    own_opacity& operator=(const own_opacity&) = delete;

  private:
    canvas& c_;
    double carried_;
};

} // namespace sky
