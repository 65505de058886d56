/*
 * Turns a recipe into 16-bit samples in two passes. The voices are first added into one buffer of
 * doubles, each with its own pitch slide, low-pass filter and envelope; the finished mix is then
 * scaled to the recipe's level, faded at both ends and rounded. Since the scale comes from the
 * loudest sample of the mix, voice gains matter only relative to one another. A noise voice is
 * seeded by its place in the list, so reordering voices changes how they sound.
 */
#include "platform/services/synth.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace sky {

namespace {

constexpr double fade_in_seconds = 0.001;
constexpr double fade_out_seconds = 0.005;

// xorshift32: tiny, fast and the same on every platform. Each render owns its own.
class noise_source {
  public:
    // A zero state would stay zero through every shift and xor, so a zero seed is swapped for a
    // fixed non-zero one.
    explicit noise_source(std::uint32_t seed) : state_(seed == 0 ? 0x6d2b79f5u : seed) {}
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

  private:
    std::uint32_t state_;
};

// Rounds off the corners of a step so that square and saw waves do not fold their
// harmonics back down into harsh whistles at high pitches.
double poly_blep(double t, double dt) {
    // `t` is the phase and `dt` the phase gained per sample, so only the samples within one step
    // of the wrap are corrected. With dt = 0.1, t = 0.05 gives -0.25 and t = 0.95 gives 0.25.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double oscillator(wave_shape shape, double phase, double dt, double duty) {
    switch (shape) {
    case wave_shape::sine:
        return std::sin(2.0 * std::numbers::pi * phase);
    case wave_shape::square: {
        double high = phase < duty ? 1.0 : -1.0;
        // The phase counted from the falling edge, so the same correction serves both edges: with
        // duty 0.25, phase 0.3 becomes 0.05. Adding 1 keeps fmod's argument from going negative.
        double falling = std::fmod(phase + 1.0 - duty, 1.0);
        // Centred on zero: a narrow pulse would otherwise carry a DC offset that
        // eats headroom and thumps at every note start.
        return high + poly_blep(phase, dt) - poly_blep(falling, dt) - (2.0 * duty - 1.0);
    }
    case wave_shape::triangle:
        return 1.0 - 4.0 * std::fabs(phase - 0.5);
    case wave_shape::saw:
        return 2.0 * phase - 1.0 - poly_blep(phase, dt);
    // add_voice feeds noise from its held value and does not call this for it.
    case wave_shape::noise:
        break;
    }
    return 0.0;
}

struct shaped_envelope {
    double attack, decay, sustain, release, duration;

    shaped_envelope(const envelope& e, double length)
        : attack(std::max(0.0, e.attack)), decay(std::max(0.0, e.decay)),
          sustain(std::clamp(e.sustain, 0.0, 1.0)), release(std::max(0.0, e.release)),
          duration(length) {
        double total = attack + decay + release;
        // Attack 0.05, decay 0.05 and release 0.1 in a voice of 0.1 s are all halved, to 0.025,
        // 0.025 and 0.05.
        if (total > duration && total > 0.0) {
            double shrink = duration / total;
            attack *= shrink;
            decay *= shrink;
            release *= shrink;
        }
    }

    // Shrinking keeps attack + decay + release within the voice, so the release
    // always starts from the sustain level.
    double at(double t) const {
        // A zero attack or decay makes its test fail, so neither division can be by zero.
        if (t < attack) return t / attack;
        if (t < attack + decay) return 1.0 - (1.0 - sustain) * (t - attack) / decay;
        double release_start = duration - release;
        if (t < release_start) return sustain;
        return release > 0.0 ? sustain * std::max(0.0, 1.0 - (t - release_start) / release) : 0.0;
    }
};

std::size_t to_sample(double seconds, int sample_rate) {
    return static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * sample_rate));
}

void add_voice(const voice& v, std::size_t index, int sample_rate, std::vector<double>& mix) {
    if (v.duration <= 0.0 || v.gain == 0.0) return;
    std::size_t begin = to_sample(v.start, sample_rate);
    std::size_t end = std::min(mix.size(), to_sample(v.start + v.duration, sample_rate));
    if (begin >= end) return;

    const double rate = sample_rate;
    // Pitched voices stay below Nyquist; noise may redraw at every sample.
    const double top = v.shape == wave_shape::noise ? rate : 0.45 * rate;
    const double f0 = std::clamp(v.freq_start, 1.0, top);
    const double f1 = std::clamp(v.freq_end, 1.0, top);
    const double duty = std::clamp(v.duty, 0.01, 0.99);
    const shaped_envelope env(v.env, v.duration);
    // The share of the gap to the raw value closed per sample: 1000 Hz at a rate of 44100 gives
    // about 0.133. At 1.0 the filter passes the voice unchanged.
    const double smoothing =
        v.lowpass > 0.0 ? 1.0 - std::exp(-2.0 * std::numbers::pi * v.lowpass / rate) : 1.0;

    // Each noise voice gets its own fixed seed, so two noise layers do not move in step.
    noise_source noise((0x9e3779b9u * static_cast<std::uint32_t>(index + 1)) ^ 0x2545f491u);
    // Drawn before the loop so that noise sounds from its first sample, not from the first wrap of
    // the phase.
    double held = noise.next();
    double phase = 0.0;
    double filtered = 0.0;

    for (std::size_t i = begin; i < end; ++i) {
        double t = static_cast<double>(i - begin) / rate;
        // Equal times give equal pitch ratios: from 440 to 880 Hz the halfway point is about 622,
        // not 660.
        double freq = f0 * std::pow(f1 / f0, t / v.duration);
        double dt = freq / rate;
        double raw = v.shape == wave_shape::noise ? held : oscillator(v.shape, phase, dt, duty);
        filtered += smoothing * (raw - filtered);
        mix[i] += v.gain * env.at(t) * filtered;

        // Summing the steps keeps the wave continuous while the pitch slides.
        phase += dt;
        if (phase >= 1.0) {
            phase -= std::floor(phase);
            // Noise changes once per period: at 441 Hz and a rate of 44100, about every 100
            // samples.
            if (v.shape == wave_shape::noise) held = noise.next();
        }
    }
}

} // namespace

double recipe_length(const sound_recipe& recipe) {
    // A voice with zero gain still counts here although add_voice skips it, so it can pad a sound
    // with silence.
    double length = 0.0;
    for (const voice& v : recipe.voices)
        if (v.duration > 0.0) length = std::max(length, std::max(0.0, v.start) + v.duration);
    return length;
}

std::vector<std::int16_t> render(const sound_recipe& recipe, int sample_rate) {
    if (sample_rate <= 0) return {};
    std::vector<double> mix(to_sample(recipe_length(recipe), sample_rate), 0.0);
    if (mix.empty()) return {};

    for (std::size_t i = 0; i < recipe.voices.size(); ++i)
        add_voice(recipe.voices[i], i, sample_rate, mix);

    double peak = 0.0;
    for (double s : mix)
        peak = std::max(peak, std::fabs(s));
    const double full_scale = 32767.0;
    const double level = std::clamp(recipe.level, 0.0, max_level);
    // A mix peaking at 1.6 with level 0.5 is multiplied by about 10240. A silent mix stays at zero
    // instead of dividing by zero.
    const double scale = peak > 0.0 ? level * full_scale / peak : 0.0;

    const std::size_t n = mix.size();
    // Half the length is the limit so that the two fades never overlap in a very short sound. A
    // fade of zero samples is skipped below, which also avoids dividing by it.
    const std::size_t fade_in = std::min(n / 2, to_sample(fade_in_seconds, sample_rate));
    const std::size_t fade_out = std::min(n / 2, to_sample(fade_out_seconds, sample_rate));

    std::vector<std::int16_t> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        double s = mix[i] * scale;
        if (i < fade_in) s *= static_cast<double>(i) / static_cast<double>(fade_in);
        std::size_t from_end = n - 1 - i;
        if (from_end < fade_out) s *= static_cast<double>(from_end) / static_cast<double>(fade_out);
        s = std::clamp(std::round(s), -full_scale + 1.0, full_scale - 1.0);
        out[i] = static_cast<std::int16_t>(s);
    }
    return out;
}

} // namespace sky
