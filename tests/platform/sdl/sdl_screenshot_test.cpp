// A known scene drawn by the SDL backend on the offscreen software renderer,
// checked pixel by pixel at several window shapes: the letterbox bars, images
// at their place, tint, opacity, frames, turns, mirrors, text and rectangles.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>

#include "modes/split_screen.hpp"
#include "platform/runtime/world_host.hpp"
#include "sdl_fixture.hpp"

namespace sky::test {
namespace {

constexpr rgb grey{40, 40, 40};

// Paints the whole play area grey, so bars (black) and play area differ.
struct backdrop final : entity {
    static constexpr std::string_view kind_name = "backdrop";
    backdrop() { depth = 100; }
    void draw(world&, canvas& c) override {
        c.set_colour(grey);
        c.set_alpha(1);
        c.rect(0, 0, 479, 799);
    }
};

// An image not drawn before the frame, and missing on disk.
struct ghost final : entity {
    static constexpr std::string_view kind_name = "ghost";
    static constexpr std::string_view image_name = "not_drawn_yet";
};

struct scene final : entity {
    static constexpr std::string_view kind_name = "scene";
    void draw(world&, canvas& c) override {
        c.image("white_block", 0, 160, 60, {.tint = rgb{0, 128, 255}});
        c.image("white_block", 0, 260, 60, {.alpha = 0.5});
        c.image("two_frames", 1, 360, 60);
        c.image("arrow", 0, 100, 300, {.angle = 90});  // turned to point up
        c.image("arrow", 0, 300, 300, {.xscale = -1}); // mirrored to point left
        c.image("red_block", 0, 400, 200, {.xscale = 2, .yscale = 0.5});
        c.set_font(font_id::score);
        c.set_colour(white);
        c.set_halign(halign::center);
        c.set_valign(valign::middle);
        c.text(240, 500, "88");
        c.set_colour(yellow);
        c.rect(100, 700, 199, 749);
    }
};

struct shape {
    int width, height;
    double scale, offset_x, offset_y;
};

void PrintTo(const shape& s, std::ostream* os) {
    *os << s.width << "x" << s.height;
}

class sdl_scene : public ::testing::TestWithParam<shape> {
  protected:
    static void SetUpTestSuite() { assets = make_test_assets("skyzupo_sdl_scene"); }
    static inline std::filesystem::path assets;

    sprite_table table{sdl_sprites};
    world w{table, services{}, nullptr, nullptr, rng(1)};

    // The pixel at the centre of a play-area unit.
    rgb at(sdl_platform& p, double x, double y) {
        const shape s = GetParam();
        return pixel_at(p, static_cast<int>(s.offset_x + (x + 0.5) * s.scale),
                        static_cast<int>(s.offset_y + (y + 0.5) * s.scale));
    }
};

TEST_P(sdl_scene, draws_the_known_scene_in_the_letterboxed_screen) {
    const shape s = GetParam();
    auto p = open_offscreen(s.width, s.height, assets);
    ASSERT_TRUE(p);
    world_host(w).set_canvas_backend(p->canvas());
    w.create<backdrop>(0, 0);
    w.create<block>(60, 60);
    w.create<scene>(0, 0);
    world_host(w).advance();
    ASSERT_EQ(p->asset_error(), "");
    EXPECT_DOUBLE_EQ(p->layout().scale, s.scale);

    struct probe {
        double x, y;
        rgb want;
        const char* what;
    };
    const probe probes[] = {
        {5, 400, grey, "play area just inside its left edge"},
        {60, 60, {255, 0, 0}, "own image at its place"},
        {41, 41, {255, 0, 0}, "own image's top-left corner"},
        {38, 60, grey, "left of the own image"},
        {160, 60, {0, 128, 255}, "tinted white image"},
        {260, 60, {148, 148, 148}, "white at half opacity over grey"},
        {360, 60, {0, 0, 255}, "second frame of a strip"},
        {352, 52, {0, 0, 255}, "second frame of a strip, near its left edge"},
        {100, 290, {255, 0, 0}, "turned arrow: its red half by the origin"},
        {100, 270, {0, 0, 255}, "turned arrow: its blue half above"},
        {115, 280, grey, "turned arrow: beside it"},
        {130, 295, grey, "turned arrow: where it lay unturned"},
        {290, 300, {255, 0, 0}, "mirrored arrow: red by the origin"},
        {270, 300, {0, 0, 255}, "mirrored arrow: blue to the left"},
        {310, 300, grey, "mirrored arrow: nothing to the right"},
        {365, 200, {255, 0, 0}, "wide block's left end"},
        {435, 200, {255, 0, 0}, "wide block's right end"},
        {400, 213, grey, "below the flattened block"},
        {150, 725, yellow, "rectangle"},
        {199, 749, yellow, "rectangle's last unit, inclusive"},
        {200, 749, grey, "right of the rectangle"},
        {150, 750, grey, "below the rectangle"},
    };
    for (const probe& pr : probes) {
        const rgb got = at(*p, pr.x, pr.y);
        EXPECT_TRUE(near(got, pr.want)) << pr.what << " at (" << pr.x << ", " << pr.y << "): got "
                                        << show(got) << ", want " << show(pr.want);
    }

    // The bars are black, and nothing of the play area reaches them.
    if (s.offset_x > 0) {
        EXPECT_EQ(pixel_at(*p, 0, s.height / 2), black);
        EXPECT_EQ(pixel_at(*p, static_cast<int>(s.offset_x) - 1, s.height / 2), black);
        EXPECT_EQ(pixel_at(*p, s.width - 1, s.height / 2), black);
    }
    if (s.offset_y > 0) {
        EXPECT_EQ(pixel_at(*p, s.width / 2, 0), black);
        EXPECT_EQ(pixel_at(*p, s.width / 2, s.height - 1), black);
    }

    // The score's text: bright pixels in its box, none far outside it.
    int bright = 0;
    for (double y = 470; y < 530; y += 1)
        for (double x = 190; x < 290; x += 1)
            if (at(*p, x, y).r > 200) ++bright;
    EXPECT_GT(bright, 300) << "the text \"88\" is missing or tiny";
    EXPECT_TRUE(near(at(*p, 240, 560), grey)) << "the text reaches too far down";
}

INSTANTIATE_TEST_SUITE_P(shapes, sdl_scene,
                         ::testing::Values(shape{480, 800, 1, 0, 0}, shape{600, 800, 1, 60, 0},
                                           shape{1080, 1800, 2.25, 0, 0},
                                           shape{480, 1000, 1, 0, 100}),
                         [](const auto& one) {
                             return std::to_string(one.param.width) + "x" +
                                    std::to_string(one.param.height);
                         });

// An offscreen screen of 480 x 800 over the test images, and a world that
// draws on it.
struct test_screen {
    explicit test_screen(const std::string& folder)
        : p(open_offscreen(480, 800, make_test_assets(folder))) {
        if (p) world_host(w).set_canvas_backend(p->canvas());
    }
    std::unique_ptr<sdl_platform> p;
    sprite_table table{sdl_sprites};
    world w{table, services{}, nullptr, nullptr, rng(1)};
};

// Two views: view 0 shows the play area unturned in the top half, view 1
// turned a quarter in the bottom half. Each image lands where the runtime's
// own mapping (the one touches go through) says, and stays inside its port.
TEST(sdl_views, each_view_draws_through_its_mapping_and_stays_in_its_port) {
    test_screen screen("skyzupo_sdl_views");
    ASSERT_TRUE(screen.p);
    auto& p = screen.p;
    world& w = screen.w;
    auto& vs = w.views();
    vs.enabled = true;
    vs.views[0] = view{{0, 0, 480, 400}, {0, 0, 480, 400}, 0, true};
    vs.views[1] = view{{0, 0, 400, 480}, {0, 400, 480, 400}, 90, true};
    w.create<backdrop>(0, 0);
    w.create<block>(60, 60);
    w.create<block>(200, 390); // half of it lies below view 0's source
    w.create<arrow_kind>(300, 100);
    world_host(w).advance();

    auto screen_pixel = [&](const view& v, double x, double y) {
        const point s = view_to_screen(v, {x, y});
        return pixel_at(*p, static_cast<int>(s.x), static_cast<int>(s.y));
    };
    for (int i = 0; i < 2; ++i) {
        const view& v = vs.views[static_cast<std::size_t>(i)];
        SCOPED_TRACE("view " + std::to_string(i));
        EXPECT_TRUE(near(screen_pixel(v, 60, 60), {255, 0, 0}));
        EXPECT_TRUE(near(screen_pixel(v, 30, 60), grey));
        EXPECT_TRUE(near(screen_pixel(v, 310, 100), {255, 0, 0})) << "arrow's red half";
        EXPECT_TRUE(near(screen_pixel(v, 330, 100), {0, 0, 255})) << "arrow's blue half";
        EXPECT_TRUE(near(screen_pixel(v, 300, 115), grey)) << "below the arrow";
    }
    // View 0's lower block is cut at its port's bottom edge; view 1 shows it whole.
    EXPECT_TRUE(near(pixel_at(*p, 200, 398), {255, 0, 0}));
    EXPECT_TRUE(near(pixel_at(*p, 200, 402), grey)) << "view 0 spilled into view 1's port";
    EXPECT_TRUE(near(screen_pixel(vs.views[1], 200, 405), {255, 0, 0}));

    // Reading a pixel goes through the current view too (the last drawn, view 1).
    EXPECT_TRUE(near(p->canvas().pixel(60, 60), {255, 0, 0}));
    EXPECT_TRUE(near(p->canvas().pixel(30, 60), grey));
}

// Floor and backdrop tiles lie edge to edge at whole units, which at most
// window sizes fall between pixels: no seam may show what lies beneath. At
// 1.28 and 1.02 pixels a unit, the tile's 40-unit width ends inside a pixel.
struct tile_row final : entity {
    static constexpr std::string_view kind_name = "tile_row";
    double shift = 0;
    void draw(world&, canvas& c) override {
        c.set_colour({255, 0, 0});
        c.rect(0, 0, 479, 799);
        for (int i = 0; i < 13; ++i)
            c.image("green_tile", 0, i * 40 - shift, 380);
    }
};

TEST(sdl_screen, tiles_edge_to_edge_leave_no_seam_at_any_scale) {
    const auto assets = make_test_assets("skyzupo_sdl_tiles");
    sprite_table table{sdl_sprites};
    for (const auto& [w, h] : {std::pair{1280, 1024}, std::pair{600, 816}, std::pair{777, 999}}) {
        auto p = open_offscreen(w, h, assets);
        ASSERT_TRUE(p);
        world wd{table, services{}, nullptr, nullptr, rng(1)};
        world_host(wd).set_canvas_backend(p->canvas());
        auto& row = wd.create<tile_row>(0, 0);
        int seams = 0;
        for (double shift = 0; shift < 40; shift += 1.7) {
            row.shift = shift;
            world_host(wd).advance();
            const screen_layout& l = p->layout();
            const int y = static_cast<int>(l.offset_y + 430 * l.scale);
            for (int x = static_cast<int>(l.offset_x);
                 x < static_cast<int>(l.offset_x + 480 * l.scale); ++x)
                if (pixel_at(*p, x, y).r > 8) ++seams;
        }
        EXPECT_EQ(seams, 0) << w << "x" << h;
    }
}

TEST(sdl_screen, ring_burst_shows_above_everything_then_fades_out) {
    test_screen screen("skyzupo_sdl_ring");
    ASSERT_TRUE(screen.p);
    auto& p = screen.p;
    world& w = screen.w;
    w.create<backdrop>(0, 0);
    w.create<block>(240, 400).depth = -1000; // drawn after every other entity
    w.ring_burst(240, 400);

    // White over the red block shows in green: the ring's opacity where it
    // is most opaque, inside the block.
    auto ring_strength = [&] {
        int most = 0;
        for (int y = 381; y < 420; ++y)
            for (int x = 221; x < 260; ++x)
                most = std::max(most, static_cast<int>(pixel_at(*p, x, y).g));
        return most;
    };
    world_host(w).advance();
    EXPECT_GT(ring_strength(), 240) << "no ring over the last-drawn block on its first frame";
    EXPECT_TRUE(near(pixel_at(*p, 240, 400), {255, 0, 0})) << "the ring is a ring, not a disc";
    int before = ring_strength();
    for (int i = 1; i < 12; ++i) {
        world_host(w).advance();
        const int now = ring_strength();
        if (before > 0) {
            EXPECT_LT(now, before) << "frame " << i + 1 << ": the ring must fade";
        }
        before = now;
    }
    EXPECT_EQ(before, 0) << "the ring never went away";
}

// A red block under a white one twice its size, or alone.
struct covered_block final : entity {
    static constexpr std::string_view kind_name = "covered_block";
    bool covered = true;
    void draw(world&, canvas& c) override {
        c.image("red_block", 0, 240, 400);
        if (covered) c.image("white_block", 0, 240, 400, {.xscale = 2, .yscale = 2});
    }
};

TEST(sdl_screen, a_picture_hidden_under_an_opaque_one_makes_no_texture) {
    test_screen screen("skyzupo_sdl_hidden");
    ASSERT_TRUE(screen.p);
    auto& p = screen.p;
    world& w = screen.w;
    auto& b = w.create<covered_block>(0, 0);
    constexpr std::size_t one_block = 40u * 40u * 4u;
    world_host(w).advance();
    EXPECT_TRUE(near(pixel_at(*p, 240, 400), white)) << show(pixel_at(*p, 240, 400));
    EXPECT_EQ(p->images().texture_bytes(), one_block) << "the hidden red block was made";
    // Shown, it is made and drawn.
    b.covered = false;
    world_host(w).advance();
    EXPECT_TRUE(near(pixel_at(*p, 240, 400), {255, 0, 0})) << show(pixel_at(*p, 240, 400));
    EXPECT_EQ(p->images().texture_bytes(), 2 * one_block);
}

TEST(sdl_screen, banner_area_is_outlined_only_when_asked_and_shown) {
    const auto assets = make_test_assets("skyzupo_sdl_banner");
    sprite_table table{sdl_sprites};
    for (bool asked : {false, true}) {
        SCOPED_TRACE(asked ? "asked" : "not asked");
        auto p = open_offscreen(480, 800, assets, asked);
        ASSERT_TRUE(p);
        world w{table, services{nullptr, nullptr, &p->banner()}, nullptr, nullptr, rng(1)};
        world_host(w).set_canvas_backend(p->canvas());
        w.create<backdrop>(0, 0);
        w.banner_show(0, 0, 0);
        world_host(w).advance();
        EXPECT_EQ(near(pixel_at(*p, 240, 0), {255, 0, 200}), asked);
        EXPECT_EQ(near(pixel_at(*p, 0, 40), {255, 0, 200}), asked);
        EXPECT_TRUE(near(pixel_at(*p, 240, 40), grey)) << "the banner area is outlined, not filled";
        w.banner_hide(0);
        world_host(w).advance();
        EXPECT_TRUE(near(pixel_at(*p, 240, 0), grey));
    }
}

TEST(sdl_screen, screenshot_is_the_composed_frame_as_png) {
    const auto assets = make_test_assets("skyzupo_sdl_shot");
    auto p = open_offscreen(600, 800, assets);
    ASSERT_TRUE(p);
    sprite_table table{sdl_sprites};
    world w{table, services{}, nullptr, nullptr, rng(1)};
    world_host(w).set_canvas_backend(p->canvas());
    w.create<backdrop>(0, 0);
    w.create<block>(60, 60);
    world_host(w).advance();
    const auto file = assets / "shot.png";
    std::filesystem::remove(file);
    std::string error;
    ASSERT_TRUE(p->save_screenshot(file, error)) << error;
    surface_ptr back(IMG_Load(file.string().c_str()));
    ASSERT_TRUE(back) << IMG_GetError();
    EXPECT_EQ(back->w, 600);
    EXPECT_EQ(back->h, 800);
    surface_ptr rgba(SDL_ConvertSurfaceFormat(back.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    ASSERT_TRUE(rgba);
    auto read = [&](int x, int y) {
        const Uint32 v = static_cast<const Uint32*>(rgba->pixels)[y * rgba->pitch / 4 + x];
        return rgb{static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
                   static_cast<std::uint8_t>(v)};
    };
    EXPECT_EQ(read(10, 400), black);
    EXPECT_TRUE(near(read(120, 60), {255, 0, 0}));
    EXPECT_TRUE(near(read(300, 400), grey));

    EXPECT_FALSE(p->save_screenshot(assets / "no_such_folder" / "shot.png", error));
    EXPECT_NE(error.find("no_such_folder"), std::string::npos) << error;
}

TEST(sdl_screen, a_missing_image_is_named) {
    const auto assets = make_test_assets("skyzupo_sdl_missing");
    constexpr sprite_info rows[] = {
        {"red_block", 40, 40, 20, 20, 1, 0, {}, false},
        {"not_drawn_yet", 40, 40, 20, 20, 1, 0, {}, false},
    };
    sprite_table table{rows};
    {
        auto p = open_offscreen(480, 800, assets);
        ASSERT_TRUE(p);
        std::string error;
        EXPECT_FALSE(p->load_images(table, error));
        EXPECT_NE(error.find("not_drawn_yet.svg"), std::string::npos) << error;
    }
    // Drawn without loading first: the frame goes on, and the error waits to be read.
    auto p = open_offscreen(480, 800, assets);
    ASSERT_TRUE(p);
    world w{table, services{}, nullptr, nullptr, rng(1)};
    world_host(w).set_canvas_backend(p->canvas());
    w.create<ghost>(100, 100);
    EXPECT_EQ(p->asset_error(), "");
    world_host(w).advance();
    EXPECT_NE(p->asset_error().find("not_drawn_yet.svg"), std::string::npos) << p->asset_error();
}

// The split screen of a match in a landscape window is shown turned, so both
// quarter-turned views stand upright; touches map back to the same screen units.
TEST(sdl_views, a_landscape_surface_turns_the_split_screen_upright) {
    const auto assets = make_test_assets("skyzupo_sdl_turned");
    auto p = open_offscreen(1000, 600, assets);
    ASSERT_TRUE(p);
    sprite_table table{sdl_sprites};
    world w{table, services{}, nullptr, nullptr, rng(1)};
    world_host(w).set_canvas_backend(p->canvas());
    auto& vs = w.views();
    lay_out_views(vs); // the game's own layout, turned on as a match does
    vs.enabled = true;
    for (view& v : vs.views) {
        v.visible = true;
        v.angle = 90;
    }
    w.create<backdrop>(0, 0);
    w.create<arrow_kind>(300, 100);
    world_host(w).advance();

    const screen_layout turned = screen_layout::fit(1000, 600, true);
    ASSERT_TRUE(turned.turned);
    EXPECT_EQ(turned.scale, 1.25); // 800 x 480 screen units across 1000 x 600
    EXPECT_FALSE(screen_layout::fit(1000, 600, false).turned) << "the title stays portrait";
    EXPECT_FALSE(screen_layout::fit(600, 1000, true).turned) << "a portrait window never turns";
    for (const view& v : vs.views) {
        auto at = [&](double x, double y) { return turned.to_pixels(view_to_screen(v, {x, y})); };
        const point red = at(310, 100), blue = at(330, 100);
        EXPECT_TRUE(near(pixel_at(*p, int(red.x), int(red.y)), {255, 0, 0}));
        EXPECT_TRUE(near(pixel_at(*p, int(blue.x), int(blue.y)), {0, 0, 255}));
        EXPECT_LT(red.x, blue.x) << "the play area's x runs rightward: upright";
        EXPECT_NEAR(red.y, blue.y, 1e-9);
        const point back = turned.to_screen(red);
        const point screen = view_to_screen(v, {310, 100});
        EXPECT_NEAR(back.x, screen.x, 1e-9);
        EXPECT_NEAR(back.y, screen.y, 1e-9);
    }
    // Player one's view on the left of the seam, player two's on the right.
    EXPECT_LT(turned.to_pixels(view_to_screen(vs.views[0], {240, 400})).x, 500);
    EXPECT_GT(turned.to_pixels(view_to_screen(vs.views[1], {240, 400})).x, 500);
    // Each view's divider (x 489..491 in view 0, -12..-10 in view 1) lies in
    // its own view, its outer edge on the seam in the window's middle: 3 units
    // at the views' 0.6, shown at 1.25.
    const struct {
        int index;
        double outer, inner, side;
    } dividers[] = {{0, 492, 489, -1}, {1, -12, -9, 1}};
    for (const auto& d : dividers) {
        const view& v = vs.views[static_cast<std::size_t>(d.index)];
        const point outer = turned.to_pixels(view_to_screen(v, {d.outer, 400}));
        const point inner = turned.to_pixels(view_to_screen(v, {d.inner, 400}));
        EXPECT_NEAR(outer.x, 500, 1e-9) << "view " << d.index;
        EXPECT_NEAR(inner.x, 500 + d.side * 3 * 0.6 * 1.25, 1e-9) << "view " << d.index;
    }
}

} // namespace
} // namespace sky::test
