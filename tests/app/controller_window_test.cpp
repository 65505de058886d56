// Game controllers through the desktop's real path: SDL's virtual joysticks,
// plugged in and out while the game runs in a window on the dummy video
// driver, their buttons pressed and let go, the game's frames checked.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <SDL.h>

#include "effects/particle2.hpp"
#include "jogo/game.hpp"
#include "modes/zupop2.hpp"
#include "platform/runtime/world_host.hpp"
#include "platform/sdl/sdl_platform.hpp"
#include "player/zupo.hpp"
#include "player/zupo_morreu.hpp"
#include "scoring/fimdejogo.hpp"
#include "screens/ar.hpp"
#include "support/harness.hpp"
#include "support/virtual_pad.hpp"

namespace sky::test {
namespace {

// The vertical speed a flap leaves at the end of its frame: the upward
// push, then one frame's gravity.
constexpr double just_flapped = -12 + 0.8;

// A controller plugged in, its buttons and sticks moved, and pulled out.
class virtual_pad {
  public:
    virtual_pad() : joystick_(attach_virtual_pad()) {}
    void set(SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0);
    }
    void tilt(SDL_GameControllerAxis a, Sint16 v) { SDL_JoystickSetVirtualAxis(joystick_, a, v); }
    void unplug() {
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
        SDL_JoystickClose(joystick_);
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }

  private:
    SDL_Joystick* joystick_;
};

class controller_window : public ::testing::Test {
  protected:
    void SetUp() override { records.values[{"save1", "firstloadd"}] = 0; }
    // The window and the game on it, one frame in (the controllers open once
    // a frame has been shown). SDL leaves a window without the focus out of
    // the controllers' events; the dummy driver's never has it.
    void open() {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        sdl_options o;
        o.width = 480;
        o.height = 800;
        o.mute = true;
        std::string error;
        platform = sdl_platform::open(o, error);
        ASSERT_TRUE(platform) << error;
        game = std::make_unique<game_world>(
            services{&records, &platform->sound(), &platform->banner()}, rng(5));
        world_host(w()).set_canvas_backend(platform->canvas());
        ASSERT_TRUE(platform->load_images(w().sprites(), error)) << error;
        world_host(w()).boot();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
        frame();
    }
    void TearDown() override {
        game.reset();
        platform.reset(); // SDL_Quit: the virtual joysticks go with it
    }
    world& w() { return game->get(); }
    game_state& g() { return gs(w()); }
    // One turn of the window: its events, a frame, the picture shown.
    void frame() {
        ASSERT_TRUE(platform->pump_events(w()));
        world_host(w()).step_frame();
        world_host(w()).finish_frame();
        platform->present();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    bool until(const std::function<bool()>& pred, int limit) {
        for (int i = 0; i < limit && !pred(); ++i)
            frame();
        return pred();
    }
    // A button pressed for one frame, then let go, the release seen.
    void click(virtual_pad& p, SDL_GameControllerButton b) {
        p.set(b, true);
        frame();
        p.set(b, false);
    }

    memory_storage records;
    std::unique_ptr<sdl_platform> platform;
    std::unique_ptr<game_world> game;
};

TEST_F(controller_window, one_controller_plays_every_screen_a_tap_plays) {
    open();
    virtual_pad pad;
    frame();

    // The title's switches are for touch and the mouse: the D-pad, the
    // sticks, the triggers and the guide button do nothing.
    for (auto b : {SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                   SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
                   SDL_CONTROLLER_BUTTON_GUIDE, SDL_CONTROLLER_BUTTON_LEFTSTICK})
        pad.set(b, true);
    pad.tilt(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    pad.tilt(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    for (int i = 0; i < 5; ++i) {
        frame();
        const input_state& in = w().input();
        EXPECT_FALSE(in.pad[0].held || in.pad[1].held);
        EXPECT_FALSE(in.held(key::space) || in.held(key::backspace));
    }
    EXPECT_EQ(w().count<ar>(), 1) << "the title is still up";
    EXPECT_EQ(g().descricao, 0) << "no switch was pressed";

    // A starts the game, as a tap in the start zone does, with a tap's flap.
    pad.set(SDL_CONTROLLER_BUTTON_A, true);
    frame();
    EXPECT_EQ(w().count<ar>(), 0);
    EXPECT_EQ(g().podemover, 1);
    EXPECT_EQ(w().count<particle2>(), 3) << "a tap's flap makes its puffs";
    ASSERT_NE(w().first<zupo>(), nullptr);
    EXPECT_DOUBLE_EQ(w().first<zupo>()->vspeed, just_flapped);
    frames(3);
    EXPECT_NE(w().first<zupo>()->vspeed, just_flapped) << "a held button flaps once";
    pad.set(SDL_CONTROLLER_BUTTON_A, false);
    frame();

    // Each face button and either shoulder flaps in flight.
    for (auto b : {SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y,
                   SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER}) {
        SCOPED_TRACE("button " + std::to_string(b));
        frames(2);
        click(pad, b);
        ASSERT_NE(w().first<zupo>(), nullptr);
        EXPECT_DOUBLE_EQ(w().first<zupo>()->vspeed, just_flapped);
    }

    // Down to the floor; a held shoulder on the panel restarts the screen and
    // keeps the game's XP.
    ASSERT_TRUE(until([&] { return w().count<fimdejogo>() == 1; }, 300));
    pad.set(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
    ASSERT_TRUE(until([&] { return w().count<fimdejogo>() == 0; }, 10));
    EXPECT_EQ(records.get("tp"), 1);
    pad.set(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false);
    frame();
    EXPECT_EQ(w().count<ar>(), 1) << "the next title";

    // The window loses the focus with a button down: its release may never
    // come, so it counts as released.
    pad.set(SDL_CONTROLLER_BUTTON_Y, true);
    frame();
    EXPECT_TRUE(w().input().pad[0].held);
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    ASSERT_EQ(SDL_PushEvent(&lost), 1);
    frame();
    EXPECT_FALSE(w().input().pad[0].held);
    pad.set(SDL_CONTROLLER_BUTTON_Y, false);
    frame();

    // Pulled out with a button down: the button counts as released.
    pad.set(SDL_CONTROLLER_BUTTON_X, true);
    frame();
    EXPECT_TRUE(w().input().pad[0].held);
    pad.unplug();
    frame();
    EXPECT_FALSE(w().input().pad[0].held);

    // Plugged in again while the game runs: Start restarts the whole game,
    // as Space does (the switches go back to their start-up values) ...
    virtual_pad again;
    frame();
    g().bonustrajectories = 1;
    click(again, SDL_CONTROLLER_BUTTON_START);
    frame();
    EXPECT_EQ(g().bonustrajectories, 0);
    // ... and Back leaves as Backspace does, keeping the first-launch flag.
    click(again, SDL_CONTROLLER_BUTTON_BACK);
    EXPECT_TRUE(w().quitting());
    EXPECT_EQ(records.get("firstloadd"), 1);
}

TEST_F(controller_window, two_controllers_each_flap_their_own_player) {
    records.values[{"save1", "bonus2pativv"}] = 1;
    open();
    virtual_pad one, two;
    frame();
    click(one, SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(w().count<zupop2>(), 1) << "the first controller started the match";
    frames(3);

    zupo* p1 = w().first<zupo>();
    zupop2* p2 = w().first<zupop2>();
    ASSERT_TRUE(p1 && p2);
    const auto flaps = [&](virtual_pad& pad, SDL_GameControllerButton b, bool want1, bool want2) {
        frames(2);
        click(pad, b);
        EXPECT_EQ(p1->vspeed == just_flapped, want1) << p1->vspeed;
        EXPECT_EQ(p2->vspeed == just_flapped, want2) << p2->vspeed;
    };
    {
        SCOPED_TRACE("the second controller's Y");
        flaps(two, SDL_CONTROLLER_BUTTON_Y, false, true);
    }
    {
        SCOPED_TRACE("the first controller's right shoulder");
        flaps(one, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true, false);
    }
    // The first goes: the second, alone now, plays for player one, with its
    // right shoulder for player two.
    one.unplug();
    frame();
    {
        SCOPED_TRACE("the lone controller's left shoulder");
        flaps(two, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true, false);
    }
    {
        SCOPED_TRACE("the lone controller's right shoulder");
        flaps(two, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false, true);
    }
}

} // namespace
} // namespace sky::test
