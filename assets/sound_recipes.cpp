/*
 * Describes seven short effects as plain data. Each builder returns a sound_recipe: a list of
 * voices laid out by start time, plus one overall level. The two jingles append their voices in
 * pairs through bright_note and soft_note, while the other builders spell theirs out. The first
 * call to sound_recipes() runs every builder into one static table, and both the lookup and the
 * device list hand out pointers into that table.
 */
#include "assets/sound_recipes.hpp"

#include <algorithm>
#include <array>

namespace sky {

namespace {

using enum wave_shape;

// Equal-tempered pitches used by the jingles.
constexpr double d4 = 293.66, ds4 = 311.13, f4 = 349.23, g4 = 392.00;
// An octave doubles the pitch, so c6 is 2 x 523.25 = 1046.50, and a semitone multiplies it by
// about 1.0595, as from d4 to ds4.
constexpr double c5 = 523.25, e5 = 659.26, g5 = 783.99, c6 = 1046.50;

// A jingle note: a triangle body with a thin, filtered square on top for edge.
void bright_note(std::vector<voice>& out, double start, double duration, double pitch,
                 envelope env) {
    // Equal start and end frequencies hold the pitch steady. Fields must be named in the order
    // voice declares them; those left out, such as duty here, fall back to the struct's defaults.
    out.push_back({.shape = triangle,
                   .start = start,
                   .duration = duration,
                   .freq_start = pitch,
                   .freq_end = pitch,
                   .env = env,
                   .gain = 0.7});
    // Shares start, duration and envelope with the triangle so the two are heard as one note;
    // their gains add up to 0.95.
    out.push_back({.shape = square,
                   .duty = 0.25,
                   .start = start,
                   .duration = duration,
                   .freq_start = pitch,
                   .freq_end = pitch,
                   .env = env,
                   .gain = 0.25,
                   .lowpass = 3500});
}

// A sadder note: a warm, well-filtered square over a sine an octave below.
void soft_note(std::vector<voice>& out, double start, double duration, double pitch,
               double end_pitch, envelope env) {
    // A separate end_pitch lets a note slide; passing the same value twice keeps it level.
    out.push_back({.shape = square,
                   .start = start,
                   .duration = duration,
                   .freq_start = pitch,
                   .freq_end = end_pitch,
                   .env = env,
                   .gain = 0.5,
                   .lowpass = 1800});
    // Both ends are halved, so the sine stays an octave below through a slide too: 293.66 to
    // 277.18 above becomes 146.83 to 138.59 here.
    out.push_back({.shape = sine,
                   .start = start,
                   .duration = duration,
                   .freq_start = pitch / 2,
                   .freq_end = end_pitch / 2,
                   .env = env,
                   .gain = 0.5});
}

// Heard at every flap, so it is a short, low, soft puff that never grows tiring.
sound_recipe bump() {
    // In every voice of these recipes attack, decay and release together stay shorter than the
    // duration; here 0.004 + 0.03 + 0.035 = 0.069 against 0.075. Keep that when shortening a
    // sound. The level of 0.35 is the lowest of the seven.
    return {.voices = {{.shape = sine,
                        .duration = 0.075,
                        .freq_start = 360,
                        .freq_end = 210,
                        .env = {.attack = 0.004, .decay = 0.03, .sustain = 0.35, .release = 0.035},
                        .gain = 1.0},
                       {.shape = noise,
                        .duration = 0.045,
                        .freq_start = 6000,
                        .freq_end = 2000,
                        .env = {.attack = 0.002, .decay = 0.015, .sustain = 0.3, .release = 0.025},
                        .gain = 0.18,
                        .lowpass = 1500}},
            .level = 0.35};
}

// Two quick high blips, the second ringing a fifth above with a little sparkle.
sound_recipe ponto() {
    const envelope first{.attack = 0.002, .decay = 0.01, .sustain = 0.7, .release = 0.01};
    // The longer release, 0.06 against 0.01, is what lets the second blip ring.
    const envelope second{.attack = 0.002, .decay = 0.03, .sustain = 0.5, .release = 0.06};
    // The second blip starts at 0.05, just where the first one's duration ends, so moving one
    // means moving the other. 1568 is about 1.5 times c6, the fifth, and the sine at 3136 doubles
    // it for the sparkle.
    return {.voices = {{.shape = square,
                        .duration = 0.05,
                        .freq_start = c6,
                        .freq_end = c6,
                        .env = first,
                        .gain = 0.5,
                        .lowpass = 5000},
                       {.shape = square,
                        .start = 0.05,
                        .duration = 0.11,
                        .freq_start = 1568,
                        .freq_end = 1568,
                        .env = second,
                        .gain = 0.5,
                        .lowpass = 5000},
                       {.shape = sine,
                        .start = 0.05,
                        .duration = 0.11,
                        .freq_start = 3136,
                        .freq_end = 3136,
                        .env = {.attack = 0.002, .decay = 0.02, .sustain = 0.3, .release = 0.06},
                        .gain = 0.25}},
            .level = 0.5};
}

// A rising major arpeggio whose top note rings on.
sound_recipe recorde() {
    const envelope step{.attack = 0.004, .decay = 0.03, .sustain = 0.6, .release = 0.04};
    const envelope top{.attack = 0.004, .decay = 0.06, .sustain = 0.6, .release = 0.18};
    // Starts with no voices; each bright_note call below appends two, eight in all.
    sound_recipe r{.voices = {}, .level = 0.55};
    // Notes start 0.075 apart but last 0.10, so each runs 0.025 into the next and the arpeggio
    // sounds joined. The last one ends at 0.225 + 0.30 = 0.525.
    bright_note(r.voices, 0.000, 0.10, c5, step);
    bright_note(r.voices, 0.075, 0.10, e5, step);
    bright_note(r.voices, 0.150, 0.10, g5, step);
    bright_note(r.voices, 0.225, 0.30, c6, top);
    return r;
}

// A falling low thump under a burst of crunchy, darkening noise.
sound_recipe bateu() {
    // The layers begin together and drop out in turn: the square at 0.12, the noise at 0.2 and the
    // sine at 0.24, which leaves the thump as the tail. The square falls exactly one octave, 110
    // to 55.
    return {.voices = {{.shape = sine,
                        .duration = 0.24,
                        .freq_start = 150,
                        .freq_end = 42,
                        .env = {.attack = 0.002, .decay = 0.08, .sustain = 0.4, .release = 0.12},
                        .gain = 1.0},
                       {.shape = noise,
                        .duration = 0.2,
                        .freq_start = 9000,
                        .freq_end = 1200,
                        .env = {.attack = 0.001, .decay = 0.05, .sustain = 0.35, .release = 0.1},
                        .gain = 0.8,
                        .lowpass = 3500},
                       {.shape = square,
                        .duty = 0.3,
                        .duration = 0.12,
                        .freq_start = 110,
                        .freq_end = 55,
                        .env = {.attack = 0.001, .decay = 0.04, .sustain = 0.3, .release = 0.06},
                        .gain = 0.35,
                        .lowpass = 700}},
            .level = 0.65};
}

// The body drops: a long slide down more than two octaves.
sound_recipe fall() {
    // No decay and a sustain of 1.0 hold full strength from the end of the attack until the
    // release, so the slide itself carries the sound.
    const envelope env{.attack = 0.01, .decay = 0.0, .sustain = 1.0, .release = 0.2};
    // Both voices need the same frequencies and duration to slide in unison. 880 to 160 is a ratio
    // of 5.5.
    return {.voices = {{.shape = triangle,
                        .duration = 0.6,
                        .freq_start = 880,
                        .freq_end = 160,
                        .env = env,
                        .gain = 0.8},
                       {.shape = square,
                        .duty = 0.25,
                        .duration = 0.6,
                        .freq_start = 880,
                        .freq_end = 160,
                        .env = env,
                        .gain = 0.2,
                        .lowpass = 2200}},
            .level = 0.5};
}

// The character sweeps back in: a tone and a hiss that swell and rise together.
sound_recipe zuposm() {
    // The tone reaches its peak at 0.12 and the hiss only at 0.2, so the hiss takes over as the
    // pitch climbs.
    return {.voices = {{.shape = triangle,
                        .duration = 0.42,
                        .freq_start = 200,
                        .freq_end = 1400,
                        .env = {.attack = 0.12, .decay = 0.0, .sustain = 1.0, .release = 0.12},
                        .gain = 0.6},
                       {.shape = noise,
                        .duration = 0.42,
                        .freq_start = 1200,
                        .freq_end = 16000,
                        .env = {.attack = 0.2, .decay = 0.0, .sustain = 1.0, .release = 0.15},
                        .gain = 0.45,
                        .lowpass = 8000}},
            .level = 0.5};
}

// Four notes stepping down, the last one held and sagging a semitone.
sound_recipe fimdejogo() {
    const envelope step{.attack = 0.005, .decay = 0.04, .sustain = 0.6, .release = 0.05};
    const envelope last{.attack = 0.005, .decay = 0.08, .sustain = 0.6, .release = 0.3};
    sound_recipe r{.voices = {}, .level = 0.55};
    // Starts are 0.19 apart and notes last 0.18, so a gap of 0.01 separates them, unlike the
    // overlapping notes of recorde.
    soft_note(r.voices, 0.00, 0.18, g4, g4, step);
    soft_note(r.voices, 0.19, 0.18, f4, f4, step);
    soft_note(r.voices, 0.38, 0.18, ds4, ds4, step);
    // 277.18 is d4 divided by about 1.0595, one semitone down. The jingle ends at 0.57 + 0.50 =
    // 1.07.
    soft_note(r.voices, 0.57, 0.50, d4, 277.18, last);
    return r;
}

} // namespace

std::span<const named_recipe> sound_recipes() {
    // Built once, on the first call, and never changed afterwards. The 7 must match the rows: an
    // extra row does not compile, while a missing one leaves an entry with an empty name.
    static const std::array<named_recipe, 7> all{{
        {"bump", bump()},
        {"ponto", ponto()},
        {"recorde", recorde()},
        {"bateu", bateu()},
        {"fall", fall()},
        {"zuposm", zuposm()},
        {"fimdejogo", fimdejogo()},
    }};
    return all;
}

// Names must match exactly, case included. The result points into the static table, so callers
// keep it without owning it.
const sound_recipe* find_sound_recipe(std::string_view name) {
    // A plain loop: the web build's standard library has no ranges::find.
    for (const named_recipe& r : sound_recipes())
        if (r.name == name) return &r.recipe;
    return nullptr;
}

std::vector<sound_effect> sound_effects() {
    std::vector<sound_effect> effects;
    // r has to be a reference: with a copy, &r.recipe would point at a loop variable that is gone
    // after each turn.
    for (const named_recipe& r : sound_recipes())
        effects.push_back({r.name, &r.recipe});
    return effects;
}

} // namespace sky
