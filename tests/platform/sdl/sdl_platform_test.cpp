// The desktop platform with a real window on SDL's dummy video driver: the
// events it keeps for itself, pausing, closing, and the errors it gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/runtime/world_host.hpp"
#include "platform/sdl/video_driver.hpp"
#include "sdl_fixture.hpp"

namespace sky::test {
namespace {

// Sets (or, given nullptr, unsets) an environment variable for one test and
// puts the old value back.
class scoped_env {
  public:
    scoped_env(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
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

std::unique_ptr<sdl_platform> open_window(const std::filesystem::path& assets) {
    scoped_env driver("SDL_VIDEODRIVER", "dummy");
    sdl_options o;
    o.width = 600;
    o.height = 800;
    o.mute = true;
    o.assets = assets;
    std::string error;
    auto p = sdl_platform::open(o, error);
    EXPECT_TRUE(p) << error;
    return p;
}

void push(const SDL_Event& e) {
    SDL_Event copy = e;
    ASSERT_EQ(SDL_PushEvent(&copy), 1) << SDL_GetError();
}

SDL_Event key_down(SDL_Keycode k, Uint16 mod = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    e.key.keysym.mod = mod;
    return e;
}

SDL_Event window_event(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

TEST(sdl_platform, window_keeps_the_fullscreen_keys_and_passes_the_rest) {
    auto p = open_window(make_test_assets("skyzupo_sdl_window"));
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->headless());
    input_state in;
    push(key_down(SDLK_F11));
    push(key_down(SDLK_RETURN, KMOD_LALT));
    push(key_down(SDLK_x));
    EXPECT_TRUE(p->pump_events(in));
    EXPECT_TRUE(in.pressed(key::x));
    int others = 0;
    for (int k = 0; k < key_count; ++k)
        others += in.key_held[static_cast<std::size_t>(k)];
    EXPECT_EQ(others, 1) << "a fullscreen key reached the game";
}

TEST(sdl_platform, minimised_or_hidden_window_pauses_until_it_returns) {
    auto p = open_window(make_test_assets("skyzupo_sdl_window"));
    ASSERT_TRUE(p);
    input_state in;
    struct row {
        Uint8 away, back;
    };
    for (const row& r : {row{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                         row{SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}}) {
        push(window_event(r.away));
        EXPECT_TRUE(p->pump_events(in));
        EXPECT_TRUE(p->paused()) << int(r.away);
        push(window_event(r.back));
        EXPECT_TRUE(p->pump_events(in));
        EXPECT_FALSE(p->paused()) << int(r.back);
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_FALSE(p->pump_events(in)) << "closing the window did not end the loop";
}

// A world of one red block at (60, 60), drawn on a platform's canvas.
struct block_scene {
    sprite_table table{sdl_sprites};
    world w{table, services{}, nullptr, nullptr, rng(1)};
};

// Draws and shows the scene's first frame on `p`.
void show_first_frame(sdl_platform& p, block_scene& s) {
    world_host(s.w).set_canvas_backend(p.canvas());
    std::string error;
    ASSERT_TRUE(p.load_images(s.table, error)) << error;
    s.w.create<block>(60, 60);
    world_host(s.w).advance();
    p.present();
}

TEST(sdl_platform, window_frame_is_composed_and_saved_like_an_offscreen_one) {
    const auto assets = make_test_assets("skyzupo_sdl_window");
    auto p = open_window(assets);
    ASSERT_TRUE(p);
    block_scene scene;
    ASSERT_NO_FATAL_FAILURE(show_first_frame(*p, scene));
    std::string error;
    // After presenting, the composed frame is still there to read and save.
    EXPECT_TRUE(near(p->canvas().pixel(60, 60), {255, 0, 0}));
    EXPECT_EQ(p->canvas().pixel(5, 400), black);
    ASSERT_TRUE(p->save_screenshot(assets / "window.png", error)) << error;
    EXPECT_TRUE(std::filesystem::file_size(assets / "window.png") > 0);
}

// The frame's pixels, without the alpha a window surface may not keep.
std::vector<Uint32> frame_pixels(sdl_platform& p, int w, int h) {
    std::vector<Uint32> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    EXPECT_EQ(
        SDL_RenderReadPixels(p.renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4), 0)
        << SDL_GetError();
    for (Uint32& v : px)
        v &= 0xffffff;
    return px;
}

// A window grown to twice its scale draws its next frames at the scale its
// pictures still have and shows them stretched, until they are redone; then
// its frame is the one an offscreen surface of that size draws. Opened at
// 576 x 768 (0.96 a unit, bars of 57) and grown to 1152 x 1536 (1.92, bars of
// 115), the block at (60, 60) shows at (230, 115) and its right edge, unit
// 80, at pixel 268.
TEST(sdl_platform, a_grown_window_shows_its_old_pictures_stretched_then_the_new_ones) {
    const auto assets = make_test_assets("skyzupo_sdl_grown");
    auto p = open_window(assets);
    ASSERT_TRUE(p);
    SDL_RendererInfo info{};
    ASSERT_EQ(SDL_GetRendererInfo(p->renderer(), &info), 0);
    ASSERT_STREQ(info.name, "software");
    block_scene scene;
    ASSERT_NO_FATAL_FAILURE(show_first_frame(*p, scene));
    world& w = scene.w;
    const sprite_table& table = scene.table;
    std::string error;
    input_state in;

    SDL_SetWindowSize(SDL_RenderGetWindow(p->renderer()), 1152, 1536);
    ASSERT_TRUE(p->pump_events(in));
    world_host(w).advance();
    EXPECT_EQ(p->layout().pixel_width, 576) << "composed at the pictures' scale";
    EXPECT_EQ(p->layout().pixel_height, 768);
    EXPECT_TRUE(near(pixel_at(*p, 230, 115), {255, 0, 0})) << show(pixel_at(*p, 230, 115));
    EXPECT_TRUE(near(pixel_at(*p, 264, 115), {255, 0, 0})) << show(pixel_at(*p, 264, 115));
    EXPECT_EQ(pixel_at(*p, 274, 115), black);
    EXPECT_EQ(pixel_at(*p, 100, 700), black);
    // Read between frames, the play area's points are where they were drawn.
    EXPECT_TRUE(near(p->canvas().pixel(60, 60), {255, 0, 0}));
    EXPECT_EQ(p->canvas().pixel(90, 60), black);
    p->present();

    int frames = 0;
    for (; frames < 400 && p->layout().pixel_width != 1152; ++frames) {
        SDL_Delay(2);
        ASSERT_TRUE(p->pump_events(in));
        world_host(w).advance();
        p->present();
    }
    ASSERT_EQ(p->layout().pixel_width, 1152) << "still stretched after " << frames;

    auto off = open_offscreen(1152, 1536, assets);
    ASSERT_TRUE(off);
    world same{table, services{}, nullptr, nullptr, rng(1)};
    world_host(same).set_canvas_backend(off->canvas());
    ASSERT_TRUE(off->load_images(table, error)) << error;
    same.create<block>(60, 60);
    world_host(same).advance();
    EXPECT_TRUE(frame_pixels(*p, 1152, 1536) == frame_pixels(*off, 1152, 1536))
        << "the settled window's frame differs from the offscreen one";
}

// What the window showed, as the dummy driver saves it: whether each shown
// picture had anything but black in it.
std::vector<bool> shown_pictures(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& f : std::filesystem::directory_iterator(folder))
        if (f.path().extension() == ".bmp") files.push_back(f.path());
    std::sort(files.begin(), files.end());
    std::vector<bool> lit;
    for (const auto& f : files) {
        SDL_Surface* s = SDL_LoadBMP(f.c_str());
        EXPECT_TRUE(s) << SDL_GetError();
        if (!s) continue;
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        bool any = false;
        const auto* px = static_cast<const Uint32*>(rgb->pixels);
        for (int i = 0; i < rgb->w * rgb->h && !any; ++i)
            any = (px[i] & 0xffffff) != 0;
        lit.push_back(any);
        SDL_FreeSurface(rgb);
        SDL_FreeSurface(s);
    }
    return lit;
}

// A resize clears the window's surface between frames; the window asking to
// be shown again before the next frame must not get that blank surface (a
// black flash each time a player drags the window's edge).
TEST(sdl_platform, a_window_shown_again_after_a_resize_does_not_flash_black) {
    const auto assets = make_test_assets("skyzupo_sdl_flash");
    const auto shots = assets / "shown";
    std::filesystem::create_directories(shots);
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(shots); // where the dummy driver saves
    {
        scoped_env save("SDL_VIDEO_DUMMY_SAVE_FRAMES", "1");
        auto p = open_window(assets);
        ASSERT_TRUE(p);
        block_scene scene;
        ASSERT_NO_FATAL_FAILURE(show_first_frame(*p, scene));
        input_state in;
        for (auto size : {std::pair{900, 1200}, std::pair{600, 800}}) {
            SDL_SetWindowSize(SDL_RenderGetWindow(p->renderer()), size.first, size.second);
            push(window_event(SDL_WINDOWEVENT_EXPOSED));
            ASSERT_TRUE(p->pump_events(in));
            world_host(scene.w).advance();
            p->present();
        }
    }
    std::filesystem::current_path(before);
    const auto lit = shown_pictures(shots);
    ASSERT_GE(lit.size(), 3u) << "the dummy driver saved no pictures";
    for (std::size_t i = 0; i < lit.size(); ++i)
        EXPECT_TRUE(lit[i]) << "picture " << i << " of " << lit.size() << " was all black";
}

// A landscape offscreen frame that the split screen turns (0.6 a unit, then
// 1.0) asks for its pictures at the new scale while they are still at the
// old one, as a grown window does; headless frames are still drawn straight
// on the offscreen surface at its own size.
TEST(sdl_platform, an_offscreen_frame_turned_for_the_split_screen_is_drawn_at_its_size) {
    const auto assets = make_test_assets("skyzupo_sdl_turned");
    auto p = open_offscreen(800, 480, assets);
    ASSERT_TRUE(p);
    sprite_table table{sdl_sprites};
    std::string error;
    ASSERT_TRUE(p->load_images(table, error)) << error;
    canvas_backend& c = p->canvas();
    image_op op;
    op.sprite = &sdl_sprites[0];
    op.x = op.y = 60;
    view v;
    v.visible = true;
    for (int frame = 0; frame < 3; ++frame) {
        c.begin_frame();
        EXPECT_EQ(p->layout().pixel_width, 800) << "frame " << frame;
        EXPECT_EQ(p->layout().pixel_height, 480) << "frame " << frame;
        c.begin_view(0, v, true);
        c.image(op);
        c.end_frame();
    }
    EXPECT_TRUE(p->layout().turned);
}

// A click or a touch on the sound switch (play area 240, 425 on the title)
// lands on it however the window got its size: as opened (fitted to the
// desktop, the dummy driver's 1024 x 768), dragged to a landscape shape,
// fullscreen on the desktop by F11, and back by Alt+Enter. Each pixel is where that window shows
// the switch, worked out by hand from its letterbox.
TEST(sdl_platform, clicks_and_touches_follow_the_window_through_resizes_and_fullscreen) {
    auto p = open_window(make_test_assets("skyzupo_sdl_window"));
    ASSERT_TRUE(p);
    SDL_Window* window = SDL_RenderGetWindow(p->renderer());
    ASSERT_TRUE(window) << SDL_GetError();
    const Uint32 id = SDL_GetWindowID(window);
    input_state in;
    const auto toggle = [&](Uint16 mod, SDL_Keycode k) {
        push(key_down(k, mod));
        EXPECT_TRUE(p->pump_events(in));
    };
    struct row {
        const char* what;
        std::function<void()> change;
        bool full;
        int width, height; // the window's size after the change
        int x, y;          // the switch's pixel there
    };
    const row rows[] = {
        // Asked for at 600 x 800, a window opens within the display's 768
        // rows, in its shape: 576 x 768, 0.96 a unit, bars of 57.6. 600 x
        // 800: one pixel a unit, bars of 60 at the sides. 1000 x 500: 0.625,
        // bars of 350. 1024 x 768: 0.96, bars of 281.
        {"as opened", [] {}, false, 576, 768, 288, 408},
        {"dragged wider than tall", [&] { SDL_SetWindowSize(window, 1000, 500); }, false, 1000, 500,
         500, 266},
        {"fullscreen by F11", [&] { toggle(0, SDLK_F11); }, true, 1024, 768, 511, 408},
        // The dummy driver leaves the size as it was; a desktop gives the old one back.
        {"windowed again by Alt+Enter, then portrait",
         [&] {
             toggle(KMOD_LALT, SDLK_RETURN);
             SDL_SetWindowSize(window, 600, 800);
         },
         false, 600, 800, 300, 425},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        r.change();
        EXPECT_TRUE(p->pump_events(in));
        EXPECT_EQ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0, r.full);
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        ASSERT_EQ(w, r.width);
        ASSERT_EQ(h, r.height);

        in.end_frame();
        SDL_Event click{};
        click.type = SDL_MOUSEBUTTONDOWN;
        click.button.windowID = id;
        click.button.button = SDL_BUTTON_LEFT;
        click.button.x = r.x;
        click.button.y = r.y;
        push(click);
        click.type = SDL_MOUSEBUTTONUP;
        push(click);
        EXPECT_TRUE(p->pump_events(in));
        EXPECT_TRUE(in.touch[0].pressed);
        EXPECT_NEAR(in.touch[0].screen_x, 240, 1);
        EXPECT_NEAR(in.touch[0].screen_y, 425, 1);

        // Fingers come as fractions of the window.
        in.end_frame();
        SDL_Event touch{};
        touch.type = SDL_FINGERDOWN;
        touch.tfinger.windowID = id;
        touch.tfinger.fingerId = 5;
        touch.tfinger.x = static_cast<float>(r.x) / static_cast<float>(r.width);
        touch.tfinger.y = static_cast<float>(r.y) / static_cast<float>(r.height);
        push(touch);
        touch.type = SDL_FINGERUP;
        push(touch);
        EXPECT_TRUE(p->pump_events(in));
        EXPECT_TRUE(in.touch[0].pressed);
        EXPECT_NEAR(in.touch[0].screen_x, 240, 1);
        EXPECT_NEAR(in.touch[0].screen_y, 425, 1);
    }
}

TEST(sdl_platform, no_display_says_so_and_suggests_headless) {
    scoped_env driver("SDL_VIDEODRIVER", "no_such_video_driver");
    sdl_options o;
    o.mute = true;
    std::string error;
    EXPECT_FALSE(sdl_platform::open(o, error));
    EXPECT_NE(error.find("No display available"), std::string::npos) << error;
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;

    // The offscreen surface needs no display at all.
    o.headless_offscreen = true;
    EXPECT_TRUE(sdl_platform::open(o, error)) << error;
}

TEST(sdl_platform, a_fallback_nobody_asked_for_is_no_display) {
    // No driver named and no display to reach: SDL would settle for a driver
    // that draws nowhere.
    scoped_env driver("SDL_VIDEODRIVER", nullptr);
    scoped_env x11("DISPLAY", "");
    scoped_env wayland("WAYLAND_DISPLAY", "");
    sdl_options o;
    o.mute = true;
    std::string error;
    EXPECT_FALSE(sdl_platform::open(o, error)) << "a window opened on an invisible driver";
    EXPECT_NE(error.find("No display available"), std::string::npos) << error;
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
}

TEST(sdl_platform, drivers_that_draw_nowhere_count_only_when_named) {
    const struct {
        const char* current;
        const char* requested;
        bool refused;
    } cases[] = {
        {"offscreen", "", true},
        {"dummy", "", true},
        {"offscreen", "x11", true},
        {"dummy", "x11,wayland", true},
        {"dummy", "dummy", false},
        {"offscreen", "OffScreen", false},
        {"offscreen", "wayland,offscreen", false},
        {"dummy", "dumm", true},
        {"x11", "", false},
        {"wayland", "x11", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(is_unrequested_fallback(c.current, c.requested), c.refused)
            << c.current << " / " << c.requested;
}

TEST(sdl_platform, images_are_found_beside_the_binary_or_under_its_prefix) {
    namespace fs = std::filesystem;
    const fs::path root =
        fs::temp_directory_path() / ("skyzupo_asset_dirs_" + std::to_string(::getpid()));
    fs::remove_all(root);
    // The install layout this build was configured for (the Debian package's
    // is games/ and share/games/skyzupo).
    const std::string bin = SKYZUPO_INSTALL_BINDIR, data = SKYZUPO_INSTALL_DATADIR;
    const struct {
        const char* layout; // folders that hold images
        std::vector<std::string> image_dirs;
        std::string binary_dir;
        std::string found;
    } cases[] = {
        {"build folder", {"a/build/images"}, "a/build", "a/build"},
        {"installed", {"b/" + data + "/images"}, "b/" + bin, "b/" + data},
        {"both: beside wins",
         {"c/" + bin + "/images", "c/" + data + "/images"},
         "c/" + bin,
         "c/" + bin},
        {"neither: beside, to name in the error", {}, "d/" + bin, "d/" + bin},
    };
    for (const auto& c : cases) {
        fs::create_directories(root / c.binary_dir);
        for (const auto& d : c.image_dirs)
            fs::create_directories(root / d);
        const fs::path found = find_asset_dir(root / c.binary_dir);
        EXPECT_TRUE(fs::equivalent(found, root / c.found)) << c.layout << ": " << found;
    }
    fs::remove_all(root);
}

TEST(sdl_platform, the_built_game_has_its_images_beside_it_unless_told_otherwise) {
    {
        scoped_env env("SKYZUPO_ASSETS", "/opt/skyzupo/assets");
        EXPECT_EQ(asset_dir(), std::filesystem::path("/opt/skyzupo/assets"));
    }
    scoped_env env("SKYZUPO_ASSETS", nullptr);
    EXPECT_TRUE(std::filesystem::exists(asset_dir() / "images" / "zupoanim.svg")) << asset_dir();
    EXPECT_NE(asset_dir().lexically_normal(),
              std::filesystem::path(SKYZUPO_ASSET_DIR).lexically_normal())
        << "the images came from the source folder";
}

} // namespace
} // namespace sky::test
