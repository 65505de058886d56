#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/sound_recipes.hpp"
#include "platform/services/synth.hpp"

namespace sky {
namespace {

using pcm = std::vector<std::int16_t>;

constexpr double full_scale = 32767.0;
constexpr int rates[] = {44100, 48000};

std::size_t at(double seconds, int rate) {
    return static_cast<std::size_t>(std::lround(seconds * rate));
}

double seconds(const pcm& s, int rate) {
    return static_cast<double>(s.size()) / rate;
}

// Pitch estimate from sign changes between two times (seconds); zero samples are skipped.
double zero_crossing_hz(const pcm& s, int rate, double from, double to) {
    std::size_t begin = std::min(s.size(), at(from, rate));
    std::size_t end = std::min(s.size(), at(to, rate));
    int last = 0;
    int changes = 0;
    for (std::size_t i = begin; i < end; ++i) {
        int sign = (s[i] > 0) - (s[i] < 0);
        if (sign == 0) continue;
        if (last != 0 && sign != last) ++changes;
        last = sign;
    }
    return changes / 2.0 / (static_cast<double>(end - begin) / rate);
}

double peak_of(const pcm& s, std::size_t begin = 0, std::size_t end = SIZE_MAX) {
    end = std::min(end, s.size());
    int peak = 0;
    for (std::size_t i = begin; i < end; ++i)
        peak = std::max(peak, std::abs(int{s[i]}));
    return peak / full_scale;
}

double window_peak(const pcm& s, int rate, double from, double to) {
    return peak_of(s, at(from, rate), at(to, rate));
}

double energy_of(const pcm& s, int rate) {
    double sum = 0;
    for (std::int16_t v : s)
        sum += (v / full_scale) * (v / full_scale);
    return sum / rate;
}

voice steady(wave_shape shape, double freq, double duration) {
    return {.shape = shape,
            .duration = duration,
            .freq_start = freq,
            .freq_end = freq,
            .env = {.attack = 0.005, .decay = 0.0, .sustain = 1.0, .release = 0.005}};
}

sound_recipe one_voice(voice v, double level = 0.5) {
    return {.voices = {v}, .level = level};
}

// ---- the synthesiser -------------------------------------------------------

TEST(synth, every_pitched_shape_sounds_at_its_frequency) {
    struct shape_case {
        wave_shape shape;
        double duty;
    };
    const shape_case shapes[] = {{wave_shape::sine, 0.5},
                                 {wave_shape::square, 0.5},
                                 {wave_shape::square, 0.25},
                                 {wave_shape::triangle, 0.5},
                                 {wave_shape::saw, 0.5}};
    for (int rate : rates) {
        for (double freq : {110.0, 440.0, 1500.0}) {
            for (const shape_case& c : shapes) {
                voice v = steady(c.shape, freq, 0.5);
                v.duty = c.duty;
                pcm s = render(one_voice(v), rate);
                SCOPED_TRACE(testing::Message() << "shape " << static_cast<int>(c.shape) << " duty "
                                                << c.duty << " at " << freq << " Hz, " << rate);
                EXPECT_NEAR(zero_crossing_hz(s, rate, 0.05, 0.45), freq, freq * 0.015);
            }
        }
    }
}

TEST(synth, pitch_slide_is_exponential) {
    // Halfway through a two-octave slide the pitch is one octave up (400 Hz); a
    // straight-line slide would be at 500 Hz.
    for (int rate : rates) {
        pcm s = render(one_voice({.duration = 1.0, .freq_start = 200, .freq_end = 800}), rate);
        EXPECT_NEAR(zero_crossing_hz(s, rate, 0.45, 0.55), 400.0, 8.0) << rate;
        EXPECT_NEAR(zero_crossing_hz(s, rate, 0.00, 0.05), 200.0 * std::pow(4.0, 0.025), 8.0);
        EXPECT_NEAR(zero_crossing_hz(s, rate, 0.90, 1.00), 800.0 * std::pow(4.0, -0.05), 16.0);
    }
}

TEST(synth, voices_start_and_end_on_time) {
    sound_recipe r{
        .voices = {steady(wave_shape::sine, 300, 0.1), steady(wave_shape::sine, 500, 0.3)},
        .level = 0.5};
    r.voices[1].start = 0.2;
    EXPECT_DOUBLE_EQ(recipe_length(r), 0.5);
    for (int rate : rates) {
        pcm s = render(r, rate);
        ASSERT_EQ(s.size(), at(0.5, rate));
        EXPECT_GT(window_peak(s, rate, 0.02, 0.08), 0.4);
        // The gap between the two voices is silent.
        EXPECT_EQ(window_peak(s, rate, 0.1, 0.2), 0.0);
        EXPECT_GT(window_peak(s, rate, 0.25, 0.45), 0.4);
        EXPECT_NEAR(zero_crossing_hz(s, rate, 0.25, 0.45), 500.0, 10.0);
    }
}

TEST(synth, envelope_shapes_the_loudness) {
    const envelope env{.attack = 0.1, .decay = 0.1, .sustain = 0.5, .release = 0.1};
    voice v = steady(wave_shape::sine, 1000, 0.6);
    v.env = env;
    for (int rate : rates) {
        pcm s = render(one_voice(v, 0.8), rate);
        SCOPED_TRACE(rate);
        EXPECT_LT(window_peak(s, rate, 0.0, 0.01), 0.1);            // early attack
        EXPECT_NEAR(window_peak(s, rate, 0.049, 0.051), 0.4, 0.02); // halfway up
        EXPECT_NEAR(window_peak(s, rate, 0.095, 0.105), 0.8, 0.01); // attack peak
        EXPECT_NEAR(window_peak(s, rate, 0.149, 0.151), 0.6, 0.02); // halfway down
        EXPECT_NEAR(window_peak(s, rate, 0.25, 0.45), 0.4, 0.01);   // sustain at half
        EXPECT_NEAR(window_peak(s, rate, 0.549, 0.551), 0.2, 0.02); // halfway released
    }
}

TEST(synth, envelope_longer_than_its_voice_is_shrunk_not_cut) {
    // Attack + release = 0.4 s on a 0.1 s voice: the voice still rises and falls
    // inside its 0.1 s, peaking at a fifth of the way (0.02 s).
    voice v = steady(wave_shape::sine, 2000, 0.1);
    v.env = {.attack = 0.08, .decay = 0.0, .sustain = 1.0, .release = 0.32};
    pcm s = render(one_voice(v, 0.8), 48000);
    ASSERT_EQ(s.size(), at(0.1, 48000));
    EXPECT_NEAR(window_peak(s, 48000, 0.018, 0.022), 0.8, 0.02);
    EXPECT_NEAR(window_peak(s, 48000, 0.058, 0.062), 0.4, 0.03);
}

TEST(synth, square_duty_is_the_high_fraction_and_carries_no_offset) {
    for (double duty : {0.125, 0.25, 0.5, 0.75}) {
        voice v = steady(wave_shape::square, 200, 0.5);
        v.duty = duty;
        pcm s = render(one_voice(v), 44100);
        std::size_t begin = at(0.05, 44100), end = at(0.45, 44100);
        double high = 0, sum = 0;
        for (std::size_t i = begin; i < end; ++i) {
            high += s[i] > 0;
            sum += s[i];
        }
        double n = static_cast<double>(end - begin);
        EXPECT_NEAR(high / n, duty, 0.01) << duty;
        EXPECT_LT(std::fabs(sum / n) / full_scale, 0.005) << duty;
    }
}

TEST(synth, noise_is_darkened_by_its_rate_and_low_pass) {
    auto noise_hz = [](double rate_hz, double lowpass) {
        voice v = steady(wave_shape::noise, rate_hz, 0.5);
        v.lowpass = lowpass;
        pcm s = render(one_voice(v), 44100);
        return zero_crossing_hz(s, 44100, 0.05, 0.45);
    };
    double open = noise_hz(44100, 0);
    EXPECT_GT(open, 8000.0); // white noise changes sign about every other sample
    // A one-pole filter rolls off gently, so it lowers the rate without killing it.
    EXPECT_LT(noise_hz(44100, 500), open / 2);
    EXPECT_LT(noise_hz(44100, 500), noise_hz(44100, 4000));
    EXPECT_LT(noise_hz(2000, 0), open / 4);
    EXPECT_LT(noise_hz(2000, 0), noise_hz(8000, 0));
}

TEST(synth, render_is_deterministic_with_no_shared_state) {
    const sound_recipe a = one_voice(steady(wave_shape::noise, 44100, 0.2));
    const sound_recipe b = one_voice(steady(wave_shape::noise, 9000, 0.3));
    pcm first = render(a, 44100);
    render(b, 44100); // a render in between must not move the noise of the next one
    EXPECT_EQ(render(a, 44100), first);
    EXPECT_NE(render(a, 48000), first);
}

TEST(synth, layered_noise_voices_are_independent) {
    // The same noise added once and subtracted once cancels only if both layers
    // draw the same random numbers.
    voice plus = steady(wave_shape::noise, 44100, 0.2);
    voice minus = plus;
    minus.gain = -1.0;
    pcm s = render({.voices = {plus, minus}, .level = 0.5}, 44100);
    EXPECT_NEAR(peak_of(s), 0.5, 0.001);
}

TEST(synth, mix_is_scaled_to_its_level_and_never_clips) {
    sound_recipe loud{.voices = {}, .level = 0.5};
    for (int i = 0; i < 8; ++i)
        loud.voices.push_back(steady(wave_shape::square, 100 + 37 * i, 0.3));
    sound_recipe quiet = one_voice(steady(wave_shape::sine, 440, 0.3));
    quiet.voices[0].gain = 0.01;

    for (const sound_recipe& base : {loud, quiet}) {
        for (double level : {0.3, 0.8, 3.0}) {
            sound_recipe r = base;
            r.level = level;
            pcm s = render(r, 44100);
            double expected = std::min(level, max_level);
            EXPECT_NEAR(peak_of(s), expected, 1.5 / full_scale) << level;
            for (std::int16_t v : s)
                ASSERT_LT(std::abs(int{v}), 32767);
        }
    }
}

TEST(synth, ends_and_starts_without_click) {
    // A voice with no release would stop dead at full loudness; the master fade
    // takes it to zero over the last few milliseconds.
    voice v = steady(wave_shape::square, 300, 0.2);
    v.env = {.attack = 0.0, .decay = 0.0, .sustain = 1.0, .release = 0.0};
    for (int rate : rates) {
        pcm s = render(one_voice(v, 0.8), rate);
        ASSERT_FALSE(s.empty());
        EXPECT_EQ(s.front(), 0);
        EXPECT_EQ(s.back(), 0);
        EXPECT_LT(window_peak(s, rate, 0.1995, 0.2), 0.1 * 0.8);
        EXPECT_GT(window_peak(s, rate, 0.18, 0.19), 0.75);
    }
}

TEST(synth, nothing_to_play_gives_silence) {
    EXPECT_TRUE(render(sound_recipe{}, 44100).empty());
    EXPECT_TRUE(render(one_voice(steady(wave_shape::sine, 440, 0.1)), 0).empty());
    voice mute = steady(wave_shape::sine, 440, 0.1);
    mute.gain = 0.0;
    pcm s = render(one_voice(mute), 44100);
    ASSERT_EQ(s.size(), at(0.1, 44100));
    EXPECT_EQ(peak_of(s), 0.0);
}

// ---- the game's seven sounds -----------------------------------------------

struct sound_case {
    const char* name;
    double min_seconds, max_seconds;
};

// Lengths as designed: the flap is a puff, the jingles are short enough not to
// talk over the next wall, the game-over melody lets the panel settle.
const sound_case sounds[] = {
    {"bump", 0.04, 0.12}, {"ponto", 0.08, 0.25}, {"recorde", 0.4, 0.65},  {"bateu", 0.15, 0.35},
    {"fall", 0.4, 0.8},   {"zuposm", 0.3, 0.6},  {"fimdejogo", 0.8, 1.2},
};

const sound_recipe& recipe_of(const char* name) {
    const sound_recipe* r = find_sound_recipe(name);
    if (r == nullptr) throw std::runtime_error(std::string("no recipe for ") + name);
    return *r;
}

TEST(sound_recipes, every_sound_of_the_game_has_one_recipe) {
    std::set<std::string> expected, listed;
    for (const sound_case& c : sounds) {
        expected.insert(c.name);
        const sound_recipe* r = find_sound_recipe(c.name);
        ASSERT_NE(r, nullptr) << c.name;
        EXPECT_FALSE(r->voices.empty()) << c.name;
    }
    for (const named_recipe& nr : sound_recipes()) {
        EXPECT_TRUE(listed.insert(std::string(nr.name)).second) << "twice: " << nr.name;
        EXPECT_EQ(find_sound_recipe(nr.name), &nr.recipe);
    }
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(find_sound_recipe("Bump"), nullptr);
    EXPECT_EQ(find_sound_recipe("explosao"), nullptr);
    EXPECT_EQ(find_sound_recipe(""), nullptr);
}

TEST(sound_recipes, each_renders_cleanly_at_a_modest_level) {
    for (const sound_case& c : sounds) {
        for (int rate : rates) {
            SCOPED_TRACE(testing::Message() << c.name << " at " << rate);
            pcm s = render(recipe_of(c.name), rate);
            EXPECT_GE(seconds(s, rate), c.min_seconds);
            EXPECT_LE(seconds(s, rate), c.max_seconds);
            EXPECT_NEAR(seconds(s, rate), recipe_length(recipe_of(c.name)), 1.0 / rate);

            double peak = peak_of(s);
            EXPECT_GE(peak, 0.3);
            EXPECT_LE(peak, 0.8);
            EXPECT_LT(peak, 1.0); // never a full-scale sample

            EXPECT_EQ(render(recipe_of(c.name), rate), s);

            EXPECT_EQ(s.back(), 0);
            EXPECT_LT(peak_of(s, s.size() - at(0.002, rate)), 0.01); // fades out, no click
            EXPECT_LT(peak_of(s, 0, 2), 0.01);                       // and starts from rest
        }
    }
}

TEST(sound_recipes, the_flap_is_the_softest_sound) {
    // It plays at every tap, so it must sit under everything else.
    pcm flap = render(recipe_of("bump"), 44100);
    for (const sound_case& c : sounds) {
        if (std::string(c.name) == "bump") continue;
        pcm other = render(recipe_of(c.name), 44100);
        EXPECT_LT(peak_of(flap), peak_of(other)) << c.name;
        EXPECT_LT(energy_of(flap, 44100), energy_of(other, 44100) / 2) << c.name;
    }
}

TEST(sound_recipes, slides_and_melodies_move_the_right_way) {
    // Pitch over the early part of the sound against the late part. The noisy
    // sounds count too: their noise darkens or brightens along with the tone.
    struct direction_case {
        const char* name;
        double min_ratio, max_ratio; // late pitch over early pitch
    };
    const direction_case cases[] = {
        {"fall", 0.0, 0.5},      // more than an octave down
        {"zuposm", 1.8, 100.0},  // whooshes up
        {"recorde", 1.4, 100.0}, // arpeggio climbs
        {"fimdejogo", 0.0, 0.9}, // melody steps down
        {"bateu", 0.0, 0.3},     // the crunch darkens into a low thud
        {"ponto", 1.3, 2.0},     // second blip above the first
    };
    for (const direction_case& c : cases) {
        for (int rate : rates) {
            pcm s = render(recipe_of(c.name), rate);
            double len = seconds(s, rate);
            double early = zero_crossing_hz(s, rate, 0.1 * len, 0.3 * len);
            double late = zero_crossing_hz(s, rate, 0.7 * len, 0.9 * len);
            ASSERT_GT(early, 0.0) << c.name;
            EXPECT_GE(late / early, c.min_ratio) << c.name << " at " << rate;
            EXPECT_LE(late / early, c.max_ratio) << c.name << " at " << rate;
        }
    }
}

TEST(sound_recipes, the_seven_sounds_are_told_apart) {
    // Two sounds are told apart by length or by brightness (overall pitch).
    struct features {
        std::string name;
        double length, pitch;
    };
    std::vector<features> all;
    for (const sound_case& c : sounds) {
        pcm s = render(recipe_of(c.name), 44100);
        double len = seconds(s, 44100);
        all.push_back({c.name, len, zero_crossing_hz(s, 44100, 0.0, len)});
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            const features& a = all[i];
            const features& b = all[j];
            double length_ratio = std::max(a.length, b.length) / std::min(a.length, b.length);
            double pitch_ratio = std::max(a.pitch, b.pitch) / std::min(a.pitch, b.pitch);
            EXPECT_TRUE(length_ratio >= 1.1 || pitch_ratio >= 1.5)
                << a.name << " and " << b.name << ": lengths " << a.length << ", " << b.length
                << "; pitches " << a.pitch << ", " << b.pitch;
        }
    }
}

} // namespace
} // namespace sky
