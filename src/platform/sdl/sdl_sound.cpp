#include "platform/sdl/sdl_sound.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#ifdef SKYZUPO_HAVE_ALSA
#include <SDL_loadso.h>
#include <alsa/asoundlib.h>
#endif

namespace sky {

namespace {

#ifdef SKYZUPO_HAVE_ALSA
// ALSA prints a line for every step of a failed open (nine without a sound
// card) before SDL hands us the reason; our one warning says it all. The
// library is the one SDL loads for itself, looked up here only then.
void alsa_silent(const char*, int, const char*, int, const char*, ...) {}
void quiet_alsa(bool quiet) {
    static const auto set_handler = [] {
        decltype(&snd_lib_error_set_handler) f = nullptr;
        if (void* lib = SDL_LoadObject("libasound.so.2"))
            f = reinterpret_cast<decltype(f)>(SDL_LoadFunction(lib, "snd_lib_error_set_handler"));
        return f;
    }();
    if (set_handler) set_handler(quiet ? alsa_silent : nullptr);
}
#else
void quiet_alsa(bool) {}
#endif
constexpr int wanted_rate = 48000;
// Enough for every effect of a busy moment to overlap.
constexpr int mixing_channels = 16;

// Mono 16-bit samples converted to what the device plays.
std::vector<std::uint8_t> convert(const std::vector<std::int16_t>& mono, int rate, Uint16 format,
                                  int channels) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, rate, format, static_cast<Uint8>(channels), rate) <
        0)
        return {};
    const int in_bytes = static_cast<int>(mono.size() * sizeof(std::int16_t));
    std::vector<std::uint8_t> buf(static_cast<std::size_t>(in_bytes) *
                                  static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(buf.data(), mono.data(), static_cast<std::size_t>(in_bytes));
    cvt.buf = buf.data();
    cvt.len = in_bytes;
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return {};
    buf.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : in_bytes));
    return buf;
}
} // namespace

// One step on the sound's thread, after the step before it.
struct sdl_sound::task {
    sdl_sound* self;
    SDL_Thread* before;
    bool open;
    std::vector<sound_effect> list;
};

int sdl_sound::run(void* p) {
    const std::unique_ptr<task> t(static_cast<task*>(p));
    if (t->before) SDL_WaitThread(t->before, nullptr);
    if (t->open)
        t->self->open_device();
    else
        t->self->synthesise(t->list);
    t->self->ready_.store(true, std::memory_order_release);
    return 0;
}

void sdl_sound::start(bool open, std::vector<sound_effect> list) {
    // play() runs on this thread, so it is not reading the effects now.
    ready_.store(false, std::memory_order_relaxed);
    auto* t = new task{this, worker_, open, std::move(list)};
    worker_ = SDL_CreateThread(run, "skyzupo sound", t);
    if (!worker_) run(t); // no thread to spare: done here, after the one before
}

sdl_sound::sdl_sound(bool mute, sound_start when) : mute_(mute) {
    if (mute) {
        ready_ = true;
        return;
    }
    if (when == sound_start::now) start_opening();
}

void sdl_sound::start_opening() {
    if (mute_ || opening_) return;
    opening_ = true;
    start(true, {});
    if (!held_.empty()) start(false, std::exchange(held_, {}));
}

void sdl_sound::wait_ready() {
    if (worker_) SDL_WaitThread(worker_, nullptr);
    worker_ = nullptr;
}

void sdl_sound::open_device() {
    mix_ = mixer();
    if (!mix_) {
        std::fprintf(stderr,
                     "skyzupo: warning: cannot load the sound mixer (%s); playing without sound\n",
                     SDL_GetError());
        return;
    }
    quiet_alsa(true);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "skyzupo: warning: no audio device (%s); playing without sound\n",
                     SDL_GetError());
        quiet_alsa(false);
        return;
    }
    // Mixed in floats, so the sum of the channels reaches the limiter whole;
    // in 16 bits SDL would clip it while adding.
    if (mix_->open_audio(wanted_rate, AUDIO_F32SYS, 2, 1024) != 0) {
        std::fprintf(stderr, "skyzupo: warning: no audio device (%s); playing without sound\n",
                     Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        quiet_alsa(false);
        return;
    }
    mix_->query_spec(&rate_, &format_, &channels_);
    mix_->allocate_channels(mixing_channels);
    if (format_ == AUDIO_F32SYS) {
        limiter_.emplace(rate_, channels_);
        mix_->set_post_mix(limit, this);
    }
    open_ = true;
}

// On the audio thread, with the sum of every playing channel.
void sdl_sound::limit(void* self, Uint8* stream, int bytes) {
    auto& me = *static_cast<sdl_sound*>(self);
    const std::span<float> mix(reinterpret_cast<float*>(stream),
                               static_cast<std::size_t>(bytes) / sizeof(float));
    float in = 0.0f;
    for (float s : mix)
        in = std::max(in, std::fabs(s));
    me.limiter_->process(mix);
    float out = 0.0f;
    for (float s : mix)
        out = std::max(out, std::fabs(s));
    me.loudest_mix_ = std::max(me.loudest_mix_.load(), in);
    me.loudest_output_ = std::max(me.loudest_output_.load(), out);
}

sdl_sound::~sdl_sound() {
    wait_ready();
    if (!open_) return;
    mix_->halt_channel(-1);
    effects_.clear(); // the chunks go before the device
    mix_->close_audio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    quiet_alsa(false);
}

void sdl_sound::load(std::span<const sound_effect> effects) {
    // A copy (names and recipe pointers): the caller's list may be a temporary.
    std::vector<sound_effect> list(effects.begin(), effects.end());
    if (!mute_ && !opening_) {
        // Made once the device is open.
        held_.insert(held_.end(), list.begin(), list.end());
        return;
    }
    start(false, std::move(list));
}

void sdl_sound::synthesise(std::span<const sound_effect> effects) {
    if (!open_) return;
    for (const sound_effect& e : effects) {
        if (!e.recipe) continue;
        loaded l;
        l.name = std::string(e.name);
        l.bytes = convert(render(*e.recipe, rate_), rate_, format_, channels_);
        if (l.bytes.empty()) continue;
        l.chunk.reset(mix_->quick_load_raw(l.bytes.data(), static_cast<Uint32>(l.bytes.size())));
        if (!l.chunk) continue;
        effects_.push_back(std::move(l));
    }
}

void sdl_sound::play(std::string_view name) {
    if (!ready_.load(std::memory_order_acquire)) return;
    for (loaded& l : effects_)
        if (l.name == name) {
            // -1: the first free channel; when all are busy the sound is lost,
            // which beats cutting one off.
            mix_->play_channel_timed(-1, l.chunk.get(), 0, -1);
            return;
        }
}

} // namespace sky
