#pragma once
// Sound effects through SDL_mixer. Every effect is synthesised once, at the
// device's own rate and format, and played on a free channel, so a flap, a
// point and a crash in the same moment all sound; a limiter keeps their sum
// below full scale.
//
// Opening the device can take a tenth of a second (longer when a sound server
// is probed and not there), so it, the loading of the mixer library and the
// synthesis run on a thread of their own: the first frame never waits for
// them. A sound played before they are
// done is dropped silently; at start-up nothing the player did asked for one.
#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl/mixer_library.hpp"
#include "platform/sdl/sdl_handles.hpp"
#include "platform/services/limiter.hpp"
#include "platform/services/sound.hpp"
#include "platform/services/synth.hpp"

namespace sky {

// When the device starts opening: at once, or when start_opening() is called
// (a window asks after its first frame, which then has the machine to itself).
enum class sound_start { now, on_request };

class sdl_sound final : public sound_player {
  public:
    // Starts opening the audio device unless muted, at `when`. Without a
    // device the game plays silent, after one warning on stderr.
    explicit sdl_sound(bool mute, sound_start when = sound_start::now);
    ~sdl_sound() override;
    sdl_sound(const sdl_sound&) = delete;
    sdl_sound& operator=(const sdl_sound&) = delete;

    // Starts opening the device, unless muted or begun already.
    void start_opening();
    // Synthesises the effects once the device is open (nothing to do while
    // silent), on the sound's own thread.
    void load(std::span<const sound_effect> effects);
    void play(std::string_view name) override;
    // Blocks until the device is open (or known missing) and the effects
    // loaded so far are made.
    void wait_ready();
    bool active() {
        wait_ready();
        return open_;
    }
    // The device's rate, 0 while silent.
    int sample_rate() {
        wait_ready();
        return rate_;
    }
    // How many effects are ready to play.
    std::size_t effect_count() {
        wait_ready();
        return effects_.size();
    }
    // The loudest sample of the summed channels so far, before and after the
    // limiter (full scale is 1).
    float loudest_mix() const { return loudest_mix_; }
    float loudest_output() const { return loudest_output_; }

  private:
    struct loaded {
        std::string name;
        std::vector<std::uint8_t> bytes; // the chunk plays straight from these
        chunk_ptr chunk;
    };
    bool mute_ = false;
    bool opening_ = false;           // start_opening() has run
    std::vector<sound_effect> held_; // loaded before that
    const mixer_api* mix_ = nullptr; // set with open_
    bool open_ = false;
    int rate_ = 0;
    Uint16 format_ = AUDIO_S16SYS;
    int channels_ = 2;
    std::vector<loaded> effects_;
    std::optional<peak_limiter> limiter_;
    std::atomic<float> loudest_mix_{0.0f}, loudest_output_{0.0f};
    // Set by the worker once open_, rate_ and effects_ are final; play()
    // reads nothing else before it.
    std::atomic<bool> ready_{false};
    // An SDL thread, not a std::thread: SDL frees what it keeps per thread
    // (its error text) only for its own threads.
    SDL_Thread* worker_ = nullptr;
    struct task;
    static int run(void* task);
    void start(bool open, std::vector<sound_effect> list);
    void open_device();
    void synthesise(std::span<const sound_effect> effects);
    static void limit(void* self, Uint8* stream, int bytes);
};

} // namespace sky
