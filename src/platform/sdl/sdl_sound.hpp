#pragma once
// Sound effects through SDL_mixer. Every effect is synthesised once, at the
// device's own rate and format, and played on a free channel, so a flap, a
// point and a crash in the same moment all sound; a limiter keeps their sum
// below full scale.
#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl/sdl_handles.hpp"
#include "platform/services/limiter.hpp"
#include "platform/services/sound.hpp"
#include "platform/services/synth.hpp"

namespace sky {

class sdl_sound final : public sound_player {
  public:
    // Opens the audio device unless muted. Without a device the game plays
    // silent, after one warning on stderr.
    explicit sdl_sound(bool mute);
    ~sdl_sound() override;
    sdl_sound(const sdl_sound&) = delete;
    sdl_sound& operator=(const sdl_sound&) = delete;

    // Synthesises the effects (nothing to do while silent).
    void load(std::span<const sound_effect> effects);
    void play(std::string_view name) override;
    bool active() const { return open_; }
    // The device's rate, 0 while silent.
    int sample_rate() const { return rate_; }
    // How many effects are ready to play.
    std::size_t effect_count() const { return effects_.size(); }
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
    bool open_ = false;
    int rate_ = 0;
    Uint16 format_ = AUDIO_S16SYS;
    int channels_ = 2;
    std::vector<loaded> effects_;
    std::optional<peak_limiter> limiter_;
    std::atomic<float> loudest_mix_{0.0f}, loudest_output_{0.0f};
    static void limit(void* self, Uint8* stream, int bytes);
};

} // namespace sky
