#pragma once
// A small synthesiser for the game's sound effects. A recipe is plain data: a few
// voices, each an oscillator with a pitch slide and an envelope. Rendering is pure
// (no audio device, no global state), so the sounds can be tested and benchmarked.
#include <cstdint>
#include <vector>

namespace sky {

enum class wave_shape { sine, square, triangle, saw, noise };

// Times in seconds, sustain as a fraction of the attack peak. The release is the
// tail end of the voice's duration, not added after it, so a voice sounds exactly
// from its start to start + duration. If attack, decay and release together are
// longer than the voice, they are shrunk in proportion.
struct envelope {
    double attack = 0.005;
    double decay = 0.0;
    double sustain = 1.0;
    double release = 0.02;
};

struct voice {
    wave_shape shape = wave_shape::sine;
    double duty = 0.5;       // square only: the fraction of each period that is high
    double start = 0.0;      // seconds from the start of the sound
    double duration = 0.1;   // seconds, release included
    double freq_start = 440; // Hz; for noise, how often a new random value is drawn
    double freq_end = 440;   // reached at the end of the voice, along an exponential slide
    envelope env{};
    double gain = 1.0;
    double lowpass = 0.0; // one-pole low-pass cut-off in Hz; 0 leaves the voice unfiltered
};

struct sound_recipe {
    std::vector<voice> voices;
    // The mix is scaled so that its loudest sample sits at this fraction of full
    // scale (at most 0.95, so nothing ever clips).
    double level = 0.5;
};

inline constexpr double max_level = 0.95;

// The length of the sound in seconds: the end of its last voice.
double recipe_length(const sound_recipe& recipe);

// Mono 16-bit PCM. The same recipe and rate always give the same samples. The last
// few milliseconds fade to zero so that the sound never ends on a click.
std::vector<std::int16_t> render(const sound_recipe& recipe, int sample_rate);

} // namespace sky
