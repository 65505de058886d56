#pragma once
// Game numbers as the texts show them: whole numbers without a decimal
// point, anything else with two decimals.
#include <string>

namespace sky {

std::string number_text(double v);

} // namespace sky
