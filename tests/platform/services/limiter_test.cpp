// The limiter on the game's own effects, mixed the way the device mixes them:
// the floor crash's three sounds at once stay below full scale, a lone effect
// is left alone, and the gain comes back after a peak.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "assets/sound_recipes.hpp"
#include "platform/services/limiter.hpp"

namespace sky {
namespace {

constexpr int rate = 48000;
constexpr int stereo = 2;

// The effects started in the same frame, summed as the mixer sums its
// channels at full volume: interleaved stereo, full scale 1.
std::vector<float> mix(std::initializer_list<std::string_view> names) {
    std::vector<float> out;
    for (std::string_view name : names) {
        const std::vector<std::int16_t> pcm = render(*find_sound_recipe(name), rate);
        out.resize(std::max(out.size(), pcm.size() * stereo), 0.0f);
        for (std::size_t i = 0; i < pcm.size(); ++i)
            for (std::size_t c = 0; c < stereo; ++c)
                out[i * stereo + c] += static_cast<float>(pcm[i]) / 32768.0f;
    }
    return out;
}

float loudest(const std::vector<float>& s) {
    float p = 0.0f;
    for (float v : s)
        p = std::max(p, std::fabs(v));
    return p;
}

TEST(peak_limiter, a_floor_crash_stays_below_full_scale) {
    std::vector<float> crash = mix({"bateu", "fall", "fimdejogo"});
    ASSERT_GT(loudest(crash), 1.0f) << "the three no longer add up past full scale";
    peak_limiter limiter(rate, stereo);
    limiter.process(crash);
    EXPECT_LE(loudest(crash), peak_limiter::ceiling * 1.0001f);
}

TEST(peak_limiter, an_effect_alone_passes_untouched) {
    for (const named_recipe& r : sound_recipes()) {
        const std::vector<float> alone = mix({r.name});
        std::vector<float> out = alone;
        peak_limiter limiter(rate, stereo);
        limiter.process(out);
        EXPECT_EQ(out, alone) << r.name;
    }
}

TEST(peak_limiter, the_gain_carries_over_between_buffers_and_comes_back) {
    std::vector<float> whole = mix({"bateu", "fall", "fimdejogo"});
    // Then a second of a quiet tone.
    const std::size_t crash_end = whole.size();
    for (int i = 0; i < rate; ++i)
        for (int c = 0; c < stereo; ++c)
            whole.push_back(0.3f * static_cast<float>(std::sin(i * 0.05)));
    std::vector<float> pieces = whole;

    peak_limiter one(rate, stereo);
    one.process(whole);
    // The device hands over 1024 frames at a time.
    peak_limiter many(rate, stereo);
    for (std::size_t at = 0; at < pieces.size(); at += 1024 * stereo)
        many.process(std::span<float>(pieces).subspan(
            at, std::min<std::size_t>(1024 * stereo, pieces.size() - at)));
    EXPECT_EQ(pieces, whole);

    // Half a second after the crash the tone plays at its own level again.
    const std::size_t later = crash_end + rate / 2 * stereo;
    const std::vector<float> tail(whole.begin() + static_cast<std::ptrdiff_t>(later), whole.end());
    EXPECT_GT(loudest(tail), 0.3f * 0.99f);
    EXPECT_GT(one.gain(), 0.99f);
}

} // namespace
} // namespace sky
