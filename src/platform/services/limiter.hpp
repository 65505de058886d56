#pragma once
// Keeps the sum of the effects that overlap below full scale. Each effect is
// rendered to a safe level of its own, but a floor crash starts three at once
// and their sum passed full scale. The limiter turns the whole mix down the
// moment it would pass its ceiling and lets it back up smoothly, so an effect
// that sounds alone passes untouched.
#include <span>

namespace sky {

class peak_limiter {
  public:
    // About -1 dB below full scale: room for the device's own conversion.
    static constexpr float ceiling = 0.9f;
    // How long the gain takes to come most of the way back after a peak.
    static constexpr double release_seconds = 0.1;

    peak_limiter(int sample_rate, int channels);

    // Interleaved frames of `channels` samples, limited in place. The gain
    // carries over from one call to the next, as the device hands over its
    // buffers one at a time.
    void process(std::span<float> samples);
    float gain() const { return gain_; }

  private:
    int channels_;
    float recovery_; // the share of the way back to unity gain, per frame
    float gain_ = 1.0f;
};

} // namespace sky
