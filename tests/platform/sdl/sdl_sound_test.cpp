// The sound device: every effect ready at the device's format, effects that
// overlap, and a silent game with one warning when there is no device.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "assets/sound_recipes.hpp"
#include "platform/sdl/sdl_sound.hpp"

namespace sky {
namespace {

// Sets an environment variable for one test and puts the old value back.
class scoped_env {
  public:
    scoped_env(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value, 1);
    }
    ~scoped_env() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

struct audio_driver : scoped_env {
    explicit audio_driver(const char* name) : scoped_env("SDL_AUDIODRIVER", name) {}
};

std::vector<sound_effect> game_effects() {
    std::vector<sound_effect> out;
    for (const named_recipe& r : sound_recipes())
        out.push_back({r.name, &r.recipe});
    return out;
}

TEST(sdl_sound, every_effect_is_ready_and_effects_overlap) {
    audio_driver driver("dummy");
    testing::internal::CaptureStderr();
    sdl_sound sound(false);
    const std::string warnings = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(sound.active()) << warnings;
    EXPECT_EQ(warnings, "");
    EXPECT_GT(sound.sample_rate(), 0);
    const auto effects = game_effects();
    sound.load(effects);
    sound.wait_ready();
    EXPECT_EQ(sound.effect_count(), 7u);
    // Three at once all sound: none cuts another off.
    sound.play("bump");
    sound.play("ponto");
    sound.play("bateu");
    EXPECT_EQ(Mix_Playing(-1), 3);
    sound.play("no_such_sound"); // nothing, and no harm
    EXPECT_EQ(Mix_Playing(-1), 3);
}

TEST(sdl_sound, opened_on_request_keeps_the_effects_loaded_before_it) {
    audio_driver driver("dummy");
    sdl_sound sound(false, sound_start::on_request);
    sound.load(game_effects());
    EXPECT_FALSE(sound.active()) << "opened before it was asked to";
    sound.play("bump"); // dropped, and no harm
    sound.start_opening();
    sound.start_opening(); // once is enough
    ASSERT_TRUE(sound.active());
    EXPECT_EQ(sound.effect_count(), 7u);
    sound.play("bump");
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST(sdl_sound, a_floor_crash_reaches_the_device_below_full_scale) {
    audio_driver driver("dummy");
    sdl_sound sound(false);
    ASSERT_TRUE(sound.active());
    sound.load(game_effects());
    sound.wait_ready();
    for (const char* name : {"bateu", "fall", "fimdejogo"})
        sound.play(name);
    // The dummy device plays in real time; the longest of the three lasts 1.1 s.
    for (int waited = 0; Mix_Playing(-1) > 0 && waited < 5000; waited += 20)
        SDL_Delay(20);
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_GT(sound.loudest_mix(), 1.0f) << "the sum was clipped before the limiter saw it";
    EXPECT_LE(sound.loudest_output(), peak_limiter::ceiling * 1.0001f);
}

TEST(sdl_sound, no_device_warns_once_and_plays_silent) {
    audio_driver driver("no_such_audio_driver");
    testing::internal::CaptureStderr();
    sdl_sound sound(false);
    const auto effects = game_effects();
    sound.load(effects);
    sound.wait_ready();
    sound.play("bump");
    sound.play("fall");
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(sound.active());
    EXPECT_EQ(sound.effect_count(), 0u);
    EXPECT_NE(warnings.find("no audio device"), std::string::npos) << warnings;
    EXPECT_EQ(warnings.find("no audio device"), warnings.rfind("no audio device"))
        << "warned twice";
}

TEST(sdl_sound, without_a_sound_card_only_our_warning_shows) {
    // ALSA asked for a card that is not there fails the way a machine without
    // one does, and prints its own lines for every step unless told not to.
    audio_driver driver("alsa");
    scoped_env card("ALSA_CARD", "skyzupo_no_such_card");
    testing::internal::CaptureStderr();
    std::optional<sdl_sound> sound(std::in_place, false);
    const bool opened = sound->active();
    sound.reset();
    const std::string printed = testing::internal::GetCapturedStderr();
    if (opened) GTEST_SKIP() << "a sound server answered for the missing card";
    EXPECT_EQ(printed.find("skyzupo: warning: no audio device"), 0u) << printed;
    EXPECT_EQ(printed.find('\n'), printed.size() - 1) << "more than one line:\n" << printed;
}

TEST(sdl_sound, muted_opens_no_device_and_says_nothing) {
    audio_driver driver("dummy");
    testing::internal::CaptureStderr();
    sdl_sound sound(true);
    sound.load(game_effects());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(sound.active());
    EXPECT_EQ(sound.effect_count(), 0u);
}

} // namespace
} // namespace sky
