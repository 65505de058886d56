#pragma once
// The five-minute clock as text: whole seconds left, a started second counting
// as a whole one, "05:00" down to "00:00".
#include <string>

namespace sky {

// `minutos` from the 1800-frame band of `rframes`; `segundos` is 0 or negative.
void clock_fields(double rframes, double& minutos, double& segundos);
// The text of the time; a band's full minute ("60 seconds") shows as the next
// minute and sets `segundos` to 0.
std::string clock_text(double minutos, double& segundos);

} // namespace sky
