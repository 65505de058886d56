// The five-minute clock as the player sees it: the picture SDL's software
// renderer makes of the real game, read back, and the digits' colour set
// against the pixels around them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/runtime/world_host.hpp"
#include "platform/sdl/sdl_fixture.hpp"
#include "support/scenario.hpp"
#include "support/window_sizes.hpp"

namespace sky::test {
namespace {

// Relative luminance and contrast ratio, as the usual legibility rule
// defines them; 4.5 : 1 is the least it asks of ordinary text.
double luminance(rgb c) {
    const auto lin = [](std::uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}
double contrast(rgb a, rgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A part of the composed frame, row by row.
struct pixels {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<rgb> at;
    const rgb& operator()(int x, int y) const {
        return at[static_cast<std::size_t>(y * width + x)];
    }
};

pixels read_back(sdl_platform& p, int left, int top, int width, int height) {
    pixels out{left, top, width, height, {}};
    std::vector<Uint32> raw(static_cast<std::size_t>(width * height));
    const SDL_Rect r{left, top, width, height};
    EXPECT_EQ(
        SDL_RenderReadPixels(p.renderer(), &r, SDL_PIXELFORMAT_ARGB8888, raw.data(), width * 4), 0)
        << SDL_GetError();
    for (Uint32 v : raw)
        out.at.push_back({static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
                          static_cast<std::uint8_t>(v)});
    return out;
}

struct reading {
    int digits = 0;         // pixels in the clock's yellow
    int around = 0;         // pixels of the band just outside them
    double worst = 0;       // the lowest contrast of the digits against that band
    double share_below = 0; // the share of the band below 4.5 : 1
};

// The digits are the pixels in the clock's yellow; what they are read
// against is the band of pixels 1.5 to 2.5 units away from them (past the
// smoothing of their own edge), whatever lies there.
reading read_clock(sdl_platform& p) {
    const screen_layout& l = p.layout();
    const point a = l.to_pixels({100, 705}), b = l.to_pixels({380, 800});
    const pixels px = read_back(p, static_cast<int>(a.x), static_cast<int>(a.y),
                                static_cast<int>(b.x - a.x), static_cast<int>(b.y - a.y) - 1);
    const auto digit = [&](int x, int y) { return near(px(x, y), yellow, 40); };
    const int inner = std::max(2, static_cast<int>(std::lround(1.5 * l.scale)));
    const int outer = std::max(inner, static_cast<int>(2.5 * l.scale));
    // Distance (in rings of pixels) to the nearest digit pixel, up to outer.
    std::vector<int> dist(px.at.size(), outer + 1);
    for (int y = 0; y < px.height; ++y)
        for (int x = 0; x < px.width; ++x) {
            if (!digit(x, y)) continue;
            for (int dy = -outer; dy <= outer; ++dy)
                for (int dx = -outer; dx <= outer; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= px.width || ny >= px.height) continue;
                    int& d = dist[static_cast<std::size_t>(ny * px.width + nx)];
                    d = std::min(d, std::max(std::abs(dx), std::abs(dy)));
                }
        }
    reading r;
    r.worst = 1e9;
    int below = 0;
    for (int y = 0; y < px.height; ++y)
        for (int x = 0; x < px.width; ++x) {
            const int d = dist[static_cast<std::size_t>(y * px.width + x)];
            if (d == 0) ++r.digits;
            if (d < inner || d > outer) continue;
            ++r.around;
            const double c = contrast(yellow, px(x, y));
            r.worst = std::min(r.worst, c);
            if (c < 4.5) ++below;
        }
    if (r.around > 0) r.share_below = static_cast<double>(below) / r.around;
    return r;
}

class clock_look : public ::testing::TestWithParam<window_size> {};

// Over the start of play (no floor tile under the clock yet, the notice
// over it gone), half over the first floor tile, and over the sand alone;
// in a portrait window, a large one and a landscape one.
TEST_P(clock_look, the_clock_reads_against_whatever_is_behind_it) {
    const window_size s = GetParam();
    auto p = open_offscreen(s.width, s.height, SKYZUPO_ASSET_DIR);
    ASSERT_TRUE(p);
    game_harness h(3, {{"firstloadd", 0}});
    world_host(h.w()).set_canvas_backend(p->canvas());
    show_title(h);
    h.tap(150, 425); // the challenge switch
    ASSERT_EQ(h.g().bonus5minchallenge, 1);
    start_game(h);
    park_flyer(h);
    for (int f = 1; f <= 60; ++f) {
        h.frame();
        if (f != 12 && f != 30 && f != 60) continue;
        ASSERT_EQ(p->asset_error(), "");
        SCOPED_TRACE("frame " + std::to_string(f) + " of play");
        const reading r = read_clock(*p);
        ASSERT_GT(r.digits, 400) << "the clock's digits are missing";
        ASSERT_GT(r.around, r.digits / 4);
        EXPECT_GE(r.worst, 4.5) << "share of the band below 4.5 : 1: " << r.share_below;
    }
}

INSTANTIATE_TEST_SUITE_P(windows, clock_look,
                         ::testing::Values(window_size{480, 800}, window_size{1080, 1800},
                                           window_size{1280, 720}),
                         size_name);

} // namespace
} // namespace sky::test
