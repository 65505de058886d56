#include "platform/services/limiter.hpp"

#include <algorithm>
#include <cmath>

namespace sky {

peak_limiter::peak_limiter(int sample_rate, int channels)
    : channels_(std::max(1, channels)),
      recovery_(
          static_cast<float>(1.0 - std::exp(-1.0 / (release_seconds * std::max(1, sample_rate))))) {
}

void peak_limiter::process(std::span<float> samples) {
    const std::size_t step = static_cast<std::size_t>(channels_);
    for (std::size_t at = 0; at + step <= samples.size(); at += step) {
        const std::span<float> frame = samples.subspan(at, step);
        float peak = 0.0f;
        for (float s : frame)
            peak = std::max(peak, std::fabs(s));
        // One gain for all channels keeps the stereo picture; it drops at once
        // (no sample may pass the ceiling) and recovers gradually (a sudden
        // rise would click).
        gain_ += (1.0f - gain_) * recovery_;
        if (peak * gain_ > ceiling) gain_ = ceiling / peak;
        for (float& s : frame)
            s *= gain_;
    }
}

} // namespace sky
