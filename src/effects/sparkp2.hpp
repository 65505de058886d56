#pragma once
// The second player's crash flash: a spark drawn in view 1 only.
#include "effects/spark.hpp"

namespace sky {

using sparkp2 = crash_spark<2>;

} // namespace sky
