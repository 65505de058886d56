// An image drawn many times its size (a padlock bursting to eleven times its
// own) must look like its drawing at that size, not like its small raster
// stretched: each frame is compared with the drawing rasterised straight at
// the size it is shown, on the offscreen software renderer.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "assets/sprite_table.hpp"
#include "platform/window/enlarged_scale.hpp"
#include "sdl_fixture.hpp"

namespace sky::test {
namespace {

const sprite_info& padlock() {
    static const sprite_table table{sprite_rows()};
    const sprite_info* s = table.find("cadeadodead");
    EXPECT_NE(s, nullptr);
    return *s;
}

std::vector<Uint32> read_frame(sdl_platform& p, int w, int h) {
    std::vector<Uint32> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    EXPECT_EQ(
        SDL_RenderReadPixels(p.renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4), 0)
        << SDL_GetError();
    return px;
}

// How far a frame is from the drawing itself laid on white at (left, top),
// `size` pixels square: the mean difference of a channel over the drawing's
// box on screen, and the share of its pixels off by more than a quarter.
struct difference {
    double mean = 0, far = 0;
};

difference from_drawing(const std::vector<Uint32>& frame, int w, int h, int left, int top,
                        int size) {
    const auto file = std::filesystem::path(SKYZUPO_ASSET_DIR) / "images/cadeadodead.svg";
    SDL_RWops* in = SDL_RWFromFile(file.string().c_str(), "rb");
    EXPECT_NE(in, nullptr) << file;
    surface_ptr raw(IMG_LoadSizedSVG_RW(in, size, size));
    SDL_RWclose(in);
    EXPECT_TRUE(raw) << SDL_GetError();
    surface_ptr ref(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    double sum = 0, far = 0, n = 0;
    for (int y = std::max(0, top); y < std::min(h, top + ref->h); ++y) {
        for (int x = std::max(0, left); x < std::min(w, left + ref->w); ++x) {
            const Uint32 r =
                static_cast<const Uint32*>(ref->pixels)[(y - top) * ref->pitch / 4 + (x - left)];
            const Uint32 got = frame[static_cast<std::size_t>(y) * w + x];
            const int a = static_cast<int>(r >> 24);
            int worst = 0;
            for (int shift : {16, 8, 0}) {
                const int c = static_cast<int>((r >> shift) & 0xff);
                const int want = (c * a + 255 * (255 - a) + 127) / 255; // over white
                const int d = std::abs(want - static_cast<int>((got >> shift) & 0xff));
                sum += d;
                worst = std::max(worst, d);
            }
            far += worst > 64 ? 1 : 0;
            ++n;
        }
    }
    return {sum / (3 * n), far / n};
}

// Where the padlock drawn `factor` times its size at (240, 400) lies on a
// screen of `scale` pixels a unit: edges on whole pixels, as every picture.
struct box_on_screen {
    int left, top, size;
};
box_on_screen padlock_box(const sprite_info& s, double factor, double scale) {
    const double left = (240 - s.origin_x * factor) * scale;
    const double top = (400 - s.origin_y * factor) * scale;
    const double l = std::round(left), t = std::round(top);
    return {static_cast<int>(l), static_cast<int>(t),
            static_cast<int>(std::round(left + s.width * factor * scale) - l)};
}

TEST(sdl_enlarged_image, a_padlock_drawn_large_matches_its_drawing_at_that_size) {
    const struct {
        int width, height;
        double factor; // the padlock's scale; about 11 at its largest
    } cases[] = {
        {480, 800, 11},
        {1080, 1800, 11},
        {1080, 1800, 5},
        {540, 900, 3},
    };
    const sprite_info& s = padlock();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " +
                     std::to_string(c.factor));
        auto p = open_offscreen(c.width, c.height, SKYZUPO_ASSET_DIR);
        ASSERT_TRUE(p);
        canvas_backend& b = p->canvas();
        b.begin_frame();
        b.begin_view(0, view{}, false);
        b.rect({0, 0, 479, 799, white, 1});
        b.image({&s, 0, 240, 400, c.factor, c.factor, 0, white, 1});
        b.end_frame();
        p->present();
        const box_on_screen at = padlock_box(s, c.factor, c.width / 480.0);
        const difference d = from_drawing(read_frame(*p, c.width, c.height), c.width, c.height,
                                          at.left, at.top, at.size);
        // Stretched from the ordinary raster, these are 2 to 8 and 1 to 5 %.
        EXPECT_LT(d.mean, 1.0) << "off by " << d.far * 100 << " % of its pixels";
        EXPECT_LT(d.far, 0.002) << "off by " << d.mean << " a channel";
    }
}

// The burst as the title draws it, growing by a fifth of its size a frame:
// every frame is the drawing at its size, whichever raster the thread had
// ready; a step grown out of is let go at once, and the last once the burst
// is over.
TEST(sdl_enlarged_image, every_frame_of_a_burst_is_sharp_and_its_rasters_go_after) {
    const sprite_info& s = padlock();
    constexpr int w = 480, h = 800;
    auto p = open_offscreen(w, h, SKYZUPO_ASSET_DIR);
    ASSERT_TRUE(p);
    canvas_backend& b = p->canvas();
    auto* sdl = dynamic_cast<sdl_canvas*>(&b);
    ASSERT_NE(sdl, nullptr);
    double i = 1;
    for (int f = 0; f < 50; ++f) {
        i += 0.2;
        b.begin_frame();
        b.begin_view(0, view{}, false);
        b.rect({0, 0, 479, 799, white, 1});
        b.image({&s, 0, 240, 400, i, i, 0, white, 1});
        b.end_frame();
        p->present();
        // The step in use, and in the frame it changes the one before.
        EXPECT_LE(sdl->enlarged().textures(), 2u) << "at " << i;
        // Up to 2.5 times its size the ordinary raster serves (a mean of
        // 3 to 4.5 here); stretched further, it would be 2 to 8.
        if (i <= enlarge_above) continue;
        const box_on_screen at = padlock_box(s, i, 1);
        const difference d = from_drawing(read_frame(*p, w, h), w, h, at.left, at.top, at.size);
        EXPECT_LT(d.mean, 1.0) << "at " << i;
        EXPECT_LT(d.far, 0.002) << "at " << i;
    }
    EXPECT_GT(sdl->enlarged().texture_pixels(), 0u);
    for (std::uint64_t f = 0; f <= enlarged_images::keep_frames; ++f) {
        b.begin_frame();
        b.begin_view(0, view{}, false);
        b.end_frame();
    }
    EXPECT_EQ(sdl->enlarged().texture_pixels(), 0u) << "kept after the burst";
}

// What is rasterised for a burst: each step the frames draw, and ahead only
// a step the image still reaches before it fades out.
TEST(sdl_enlarged_image, a_burst_makes_the_steps_it_draws_and_no_more) {
    const struct {
        int width, height, copies;
        double fading; // opacity lost a frame, as the title's padlocks fade
        int more;      // rasters asked beyond the steps drawn
    } cases[] = {
        {480, 800, 1, 0.02, 0},
        {1080, 1800, 3, 0.02, 0}, // three break at once on the title
        // Not fading, nothing tells the image is about to go: the step after
        // its last is made ahead in case it grows on.
        {480, 800, 1, 0, 1},
    };
    const sprite_info& s = padlock();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + ", " +
                     std::to_string(c.copies) + " fading " + std::to_string(c.fading));
        auto p = open_offscreen(c.width, c.height, SKYZUPO_ASSET_DIR);
        ASSERT_TRUE(p);
        canvas_backend& b = p->canvas();
        auto* sdl = dynamic_cast<sdl_canvas*>(&b);
        ASSERT_NE(sdl, nullptr);
        std::vector<double> steps;
        double i = 1, j = 1;
        for (int f = 0; f < 49; ++f) {
            i += 0.2;
            j -= c.fading;
            b.begin_frame();
            b.begin_view(0, view{}, false);
            for (int k = 0; k < c.copies; ++k)
                b.image({&s, 0, 120.0 + 120 * k, 500, i, i, 0, white, j});
            b.end_frame();
            p->present();
            const double most = 2.0 * c.width * c.height;
            const double step = enlarged_scale(s, sdl->raster_scale(), i, most);
            if (step > 0 && std::ranges::find(steps, step) == steps.end()) steps.push_back(step);
        }
        ASSERT_GE(steps.size(), 4u);
        EXPECT_GT(sdl->enlarged().textures(), 0u) << "the burst was not drawn enlarged";
        EXPECT_EQ(sdl->enlarged().rasters_asked(), steps.size() + c.more);
    }
}

} // namespace
} // namespace sky::test
