// The frame's draw queue leaves out only what later opaque draws hide: the
// frame it draws is the one drawn without it, pixel for pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/sdl/draw_queue.hpp"
#include "platform/sdl/row_bands.hpp"
#include "platform/sdl/sdl_handles.hpp"
#include "platform/sdl/turned_copy.hpp"

namespace sky {
namespace {

struct cover_case {
    const char* what;
    SDL_Rect r;
    std::vector<SDL_Rect> covers;
    bool covered;
};

const std::vector<cover_case>& cover_cases() {
    static const std::vector<cover_case> cases{
        {"inside one", {10, 10, 5, 5}, {{0, 0, 20, 20}}, true},
        {"the same rectangle", {0, 0, 20, 20}, {{0, 0, 20, 20}}, true},
        {"two halves side by side",
         {0, 0, 480, 800},
         {{-348, 0, 480, 800}, {132, 0, 480, 800}},
         true},
        {"a column left between them",
         {0, 0, 480, 800},
         {{-348, 0, 480, 800}, {133, 0, 480, 800}},
         false},
        {"four quarters",
         {0, 0, 10, 10},
         {{0, 0, 5, 5}, {5, 0, 5, 5}, {0, 5, 5, 5}, {5, 5, 5, 5}},
         true},
        {"three quarters", {0, 0, 10, 10}, {{0, 0, 5, 5}, {5, 0, 5, 5}, {0, 5, 5, 5}}, false},
        {"a pixel past the edge", {0, 0, 21, 20}, {{0, 0, 20, 20}}, false},
        {"no covers", {0, 0, 1, 1}, {}, false},
        {"nothing to cover", {5, 5, 0, 3}, {}, true},
        {"a floor and three columns over a tile",
         {-7, 0, 40, 30},
         {{-10, 24, 60, 6}, {0, 0, 4, 12}, {10, 5, 3, 30}, {20, 0, 6, 10}, {20, 18, 6, 20}},
         false},
    };
    return cases;
}

TEST(draw_queue, a_rectangle_is_covered_only_when_no_pixel_of_it_is_left) {
    for (const cover_case& c : cover_cases())
        EXPECT_EQ(covered(c.r, c.covers), c.covered) << c.what;
}

TEST(draw_queue, the_parts_left_showing_are_each_pixel_no_cover_reaches_once) {
    auto in = [](const SDL_Rect& r, int x, int y) {
        return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
    };
    uncovered_parts parts;
    for (const cover_case& c : cover_cases()) {
        const std::span<const SDL_Rect> shown = parts.of(c.r, c.covers);
        EXPECT_FALSE(parts.gave_up()) << c.what;
        for (int y = c.r.y - 1; y <= c.r.y + c.r.h; ++y)
            for (int x = c.r.x - 1; x <= c.r.x + c.r.w; ++x) {
                const bool left = in(c.r, x, y) && std::ranges::none_of(c.covers, [&](auto& k) {
                                      return in(k, x, y);
                                  });
                const auto times =
                    std::ranges::count_if(shown, [&](auto& p) { return in(p, x, y); });
                EXPECT_EQ(times, left ? 1 : 0) << c.what << " at " << x << ", " << y;
            }
    }
    // More pieces than it keeps: the whole rectangle, drawn as it is.
    std::vector<SDL_Rect> dots;
    for (int i = 0; i < 40; ++i)
        dots.push_back({i * 3 % 50, i * 7 % 50, 1, 1});
    const std::span<const SDL_Rect> shown = parts.of({0, 0, 50, 50}, dots);
    EXPECT_TRUE(parts.gave_up());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].w * shown[0].h, 2500);
}

// A wall-like picture, 24 x 60: an opaque column with soft edges above a
// clear gap, a row of glass, then a wider column.
std::vector<std::uint32_t> wall_picture() {
    constexpr int w = 24, h = 60;
    std::vector<std::uint32_t> px(w * h, 0);
    auto at = [&](int x, int y) -> std::uint32_t& {
        return px[static_cast<std::size_t>(y * w + x)];
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t shade =
                0x00102030u + static_cast<std::uint32_t>(x * 5 + y) * 0x010203u;
            if (y < 20) {
                if (x >= 4 && x < 20) at(x, y) = 0xff000000u | shade;
                if (x == 3) at(x, y) = 0x80000000u | shade;
                if (x == 20) at(x, y) = 0x40000000u | shade;
            } else if (y >= 30 && y < 32) {
                at(x, y) = 0x80000000u | shade;
            } else if (y >= 32) {
                if (x >= 2 && x < 22) at(x, y) = 0xff000000u | shade;
                if (x == 1 || x == 22) at(x, y) = 0x60000000u | shade;
            }
        }
    return px;
}

TEST(row_bands, rows_are_grouped_by_what_a_copy_of_them_must_do) {
    const std::vector<std::uint32_t> wall = wall_picture();
    const std::vector<row_band> bands = find_row_bands(wall, 24, 60, 0);
    const std::vector<row_band> expected{
        {0, 20, 4, 20, false}, {20, 30, 0, 0, true}, {30, 32, 0, 0, false}, {32, 60, 2, 22, false}};
    ASSERT_EQ(bands.size(), expected.size());
    for (std::size_t i = 0; i < bands.size(); ++i) {
        EXPECT_EQ(bands[i].top, expected[i].top) << i;
        EXPECT_EQ(bands[i].bottom, expected[i].bottom) << i;
        EXPECT_EQ(bands[i].left, expected[i].left) << i;
        EXPECT_EQ(bands[i].right, expected[i].right) << i;
        EXPECT_EQ(bands[i].clear, expected[i].clear) << i;
    }

    struct plain_case {
        const char* what;
        std::uint32_t pixel;
        int width;
    };
    // Pictures a single copy serves as well: nothing to skip, nothing to
    // copy unblended (a wholly opaque one is copied plain already).
    const plain_case plain[] = {
        {"all glass", 0x80ff0000u, 32},
        {"all opaque", 0xff00ff00u, 32},
        {"opaque, but too narrow to be worth a copy of its own", 0xff0000ffu, 8},
    };
    for (const plain_case& c : plain) {
        const std::vector<std::uint32_t> px(static_cast<std::size_t>(c.width) * 40, c.pixel);
        EXPECT_TRUE(find_row_bands(px, c.width, 40, 0).empty()) << c.what;
    }
    // A picture this small is not worth its bands' extra copies; the same
    // one sixteen times as tall is.
    EXPECT_TRUE(find_row_bands(wall, 24, 60).empty());
    std::vector<std::uint32_t> tall;
    for (int i = 0; i < 16; ++i)
        tall.insert(tall.end(), wall.begin(), wall.end());
    EXPECT_FALSE(find_row_bands(tall, 24, 60 * 16).empty());
    // A few opaque rows amid glass are blended with it, not copied apart.
    std::vector<std::uint32_t> stripe(32 * 40, 0x80ff0000u);
    std::fill_n(stripe.begin() + 32 * 10, 32 * 2, 0xff00ff00u);
    std::fill_n(stripe.begin() + 32 * 30, 32 * 10, 0u);
    const std::vector<row_band> stripe_bands = find_row_bands(stripe, 32, 40, 0);
    ASSERT_EQ(stripe_bands.size(), 2u);
    EXPECT_EQ(stripe_bands[0].bottom, 30);
    EXPECT_EQ(stripe_bands[0].right - stripe_bands[0].left, 0);
    EXPECT_TRUE(stripe_bands[1].clear);
}

constexpr int width = 64, height = 48;

class queue_fixture : public ::testing::Test {
  protected:
    void SetUp() override {
        surface.reset(
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
        renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
        ASSERT_TRUE(renderer) << SDL_GetError();
        SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
        backdrop = flat(width, height, 0xff3060a0);
        tile = flat(width / 2, height, 0xff80c040);
        glass = flat(16, 16, 0x80a00000);
        floor = flat(width, 8, 0xff705030);
    }
    texture_ptr flat(int w, int h, Uint32 colour) {
        texture_ptr t(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_STATIC, w, h));
        // Each column its own shade, so a copy from the wrong column shows.
        std::vector<Uint32> px(static_cast<std::size_t>(w * h));
        for (int i = 0; i < w * h; ++i)
            px[static_cast<std::size_t>(i)] = colour + static_cast<Uint32>(i % w) * 0x030201u;
        SDL_UpdateTexture(t.get(), nullptr, px.data(), w * 4);
        return t;
    }
    texture_ptr picture(const std::vector<std::uint32_t>& px, int w, int h) {
        texture_ptr t(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_STATIC, w, h));
        SDL_UpdateTexture(t.get(), nullptr, px.data(), w * 4);
        return t;
    }
    static texture_copy at(SDL_Texture* t, int x, int y, bool opaque) {
        texture_copy c;
        c.texture = t;
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        c.src = {0, 0, w, h};
        c.dst = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                 static_cast<float>(h)};
        c.opaque = opaque;
        return c;
    }
    std::vector<Uint32> pixels() {
        std::vector<Uint32> out(width * height);
        EXPECT_EQ(SDL_RenderReadPixels(renderer.get(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                       out.data(), width * 4),
                  0);
        return out;
    }
    // Draws the queued frame, then the same draws one by one with nothing
    // left out, and gives both pictures.
    std::pair<std::vector<Uint32>, std::vector<Uint32>>
    queued_and_direct(const std::vector<std::pair<std::optional<SDL_Rect>, texture_copy>>& draws,
                      turned_copies* software) {
        queue.begin_frame(width, height);
        queue.clear();
        for (const auto& [clip, c] : draws) {
            queue.set_clip(clip ? &*clip : nullptr);
            queue.copy(c);
        }
        queue.flush(renderer.get(), software);
        auto queued = pixels();
        SDL_RenderSetClipRect(renderer.get(), nullptr);
        SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
        SDL_RenderClear(renderer.get());
        for (const auto& [clip, c] : draws) {
            SDL_RenderSetClipRect(renderer.get(), clip ? &*clip : nullptr);
            SDL_SetTextureBlendMode(c.texture, c.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_RenderCopyF(renderer.get(), c.texture, &c.src, &c.dst);
        }
        SDL_RenderSetClipRect(renderer.get(), nullptr);
        return {std::move(queued), pixels()};
    }

    surface_ptr surface;
    renderer_ptr renderer;
    texture_ptr backdrop, tile, glass, floor;
    // Every opaque column counts, however small, on this small surface.
    draw_queue queue{0};
};

TEST_F(queue_fixture, hidden_draws_are_left_out_and_the_frame_is_unchanged) {
    struct frame_case {
        const char* what;
        std::vector<std::pair<std::optional<SDL_Rect>, texture_copy>> draws;
        std::size_t hidden;
    };
    const SDL_Rect left_half{0, 0, width / 2, height};
    const frame_case cases[] = {
        {"a backdrop hides the clear",
         {{std::nullopt, at(backdrop.get(), 0, 0, true)},
          {std::nullopt, at(glass.get(), 10, 10, false)}},
         1},
        {"two tiles hide the backdrop and the clear",
         {{std::nullopt, at(backdrop.get(), 0, 0, true)},
          {std::nullopt, at(tile.get(), -20, 0, true)},
          {std::nullopt, at(tile.get(), 12, 0, true)},
          {std::nullopt, at(tile.get(), 44, 0, true)}},
         2},
        {"a see-through picture hides nothing",
         {{std::nullopt, at(backdrop.get(), 0, 0, true)},
          {std::nullopt, at(backdrop.get(), 0, 0, false)}},
         1},
        {"tiles a pixel apart leave the backdrop",
         {{std::nullopt, at(backdrop.get(), 0, 0, true)},
          {std::nullopt, at(tile.get(), 0, 0, true)},
          {std::nullopt, at(tile.get(), width / 2 + 1, 0, true)}},
         1},
        {"a backdrop clipped to half the screen hides only that half",
         {{std::nullopt, at(glass.get(), 40, 10, false)},
          {left_half, at(backdrop.get(), 0, 0, true)},
          {std::nullopt, at(glass.get(), 4, 4, false)}},
         0},
        {"a picture under a clipped backdrop's half goes",
         {{std::nullopt, at(glass.get(), 4, 10, false)},
          {left_half, at(backdrop.get(), 0, 0, true)}},
         1},
    };
    // Also through the software renderer's own ways: tiles split in two.
    turned_copies software(renderer.get());
    for (turned_copies* ways : {static_cast<turned_copies*>(nullptr), &software})
        for (const frame_case& c : cases) {
            auto [queued, direct] = queued_and_direct(c.draws, ways);
            EXPECT_EQ(queued, direct) << c.what << (ways ? " (software)" : "");
            EXPECT_EQ(queue.hidden(), c.hidden) << c.what;
            EXPECT_EQ(queue.size(), 0u) << c.what << ": the queue empties";
        }
}

TEST_F(queue_fixture, a_picture_copied_in_bands_gives_the_pixels_of_one_blended_copy) {
    const std::vector<std::uint32_t> px = wall_picture();
    const texture_ptr wall = picture(px, 24, 60);
    const std::vector<row_band> bands = find_row_bands(px, 24, 60, 0);
    ASSERT_FALSE(bands.empty());
    // Its opaque parts from the picture switched to no blending, or from a
    // copy of it that never blends.
    const texture_ptr twin = picture(px, 24, 60);
    SDL_SetTextureBlendMode(twin.get(), SDL_BLENDMODE_NONE);
    turned_copies software(renderer.get());
    const SDL_Rect middle{8, 6, 40, 30};
    // Every column a multiple of four pixels or not (SDL's aligned row copy),
    // over and past each edge, clipped or not.
    for (const int x : {-13, -4, 0, 1, 2, 3, 4, 21, 41, 50})
        for (const int y : {-25, -3, 0, 7})
            for (const bool clipped : {false, true}) {
                texture_copy c = at(wall.get(), x, y, false);
                c.bands = bands;
                c.unblended = (x + y) % 2 ? twin.get() : nullptr;
                const std::optional<SDL_Rect> clip =
                    clipped ? std::optional<SDL_Rect>(middle) : std::nullopt;
                // Over a backdrop and a glass pane, so blending shows, and
                // under a floor now and then, which hides part of both.
                std::vector<std::pair<std::optional<SDL_Rect>, texture_copy>> draws{
                    {std::nullopt, at(backdrop.get(), 0, 0, true)},
                    {std::nullopt, at(glass.get(), 20, 10, false)},
                    {clip, c}};
                if ((x + y) % 3 == 0) draws.push_back({std::nullopt, at(floor.get(), x, 34, true)});
                auto [queued, direct] = queued_and_direct(draws, &software);
                EXPECT_EQ(queued, direct) << "at " << x << ", " << y << (clipped ? " clipped" : "");
            }
    // Bands are what the copy goes by: ones that call a visible row clear
    // leave it out.
    std::vector<row_band> wrong = bands;
    wrong[0].clear = true;
    texture_copy c = at(wall.get(), 0, 0, false);
    c.bands = wrong;
    auto [queued, direct] = queued_and_direct(
        {{std::nullopt, at(backdrop.get(), 0, 0, true)}, {std::nullopt, c}}, &software);
    EXPECT_NE(queued, direct);
}

TEST_F(queue_fixture, what_later_opaque_draws_hide_is_not_copied_and_the_frame_is_unchanged) {
    turned_copies software(renderer.get());
    // A tile over the middle of the backdrop and a floor along the bottom:
    // the backdrop shows 32 x 40 pixels beside the tile, the tile 32 x 40.
    auto [queued, direct] = queued_and_direct({{std::nullopt, at(backdrop.get(), 0, 0, true)},
                                               {std::nullopt, at(tile.get(), 12, 0, true)},
                                               {std::nullopt, at(floor.get(), 0, 40, true)}},
                                              &software);
    EXPECT_EQ(queued, direct);
    EXPECT_EQ(queue.copied_pixels(), 32u * 40 + 32 * 40 + 64 * 8);

    // A wall between them: the backdrop is not copied under its opaque
    // columns (16 x 20 at the top, 20 x 8 above the floor), nor the wall
    // under the floor. Its bands: 4 + 16 + 4 columns by 20 rows, a clear
    // gap, 2 rows of glass, then 2 + 20 + 2 columns down to the floor.
    const std::vector<std::uint32_t> px = wall_picture();
    const texture_ptr wall = picture(px, 24, 60);
    texture_copy c = at(wall.get(), 20, 0, false);
    const std::vector<row_band> bands = find_row_bands(px, 24, 60, 0);
    c.bands = bands;
    std::tie(queued, direct) = queued_and_direct({{std::nullopt, at(backdrop.get(), 0, 0, true)},
                                                  {std::nullopt, c},
                                                  {std::nullopt, at(floor.get(), 0, 40, true)}},
                                                 &software);
    EXPECT_EQ(queued, direct);
    EXPECT_EQ(queue.copied_pixels(),
              (64u * 40 - 16 * 20 - 20 * 8) + (24 * 20 + 24 * 2 + 24 * 8) + 64 * 8);
    // Opaque columns never take the place of a whole opaque picture: under
    // many walls, the backdrop still hides the clear.
    std::vector<std::pair<std::optional<SDL_Rect>, texture_copy>> walls{
        {std::nullopt, at(backdrop.get(), 0, 0, true)}};
    for (int i = 0; i < 40; ++i) {
        texture_copy w = c;
        w.dst.x = static_cast<float>(i % 8 * 5 - 8);
        w.dst.y = static_cast<float>(i / 8 * 3 - 10);
        walls.push_back({std::nullopt, w});
    }
    std::tie(queued, direct) = queued_and_direct(walls, &software);
    EXPECT_EQ(queued, direct);
    EXPECT_EQ(queue.hidden(), 1u);
    // Without the software renderer's ways nothing is cut: whole copies.
    std::tie(queued, direct) = queued_and_direct({{std::nullopt, at(backdrop.get(), 0, 0, true)},
                                                  {std::nullopt, c},
                                                  {std::nullopt, at(floor.get(), 0, 40, true)}},
                                                 nullptr);
    EXPECT_EQ(queued, direct);
    EXPECT_EQ(queue.copied_pixels(), 64u * 48 + 24 * 48 + 64 * 8);
}

TEST_F(queue_fixture, a_view_clips_what_follows_a_turned_copy_read_back_on_a_target) {
    // As in a window: the frame is composed on a target texture. A turned
    // copy's first draw reads its texture back through another target; the
    // view's clip must still hold for the draws after it.
    texture_ptr frame(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_TARGET, width, height));
    ASSERT_TRUE(frame) << SDL_GetError();
    ASSERT_EQ(SDL_SetRenderTarget(renderer.get(), frame.get()), 0) << SDL_GetError();
    turned_copies software(renderer.get());
    const SDL_Rect left_half{0, 0, width / 2, height};
    queue.begin_frame(width, height);
    queue.clear();
    queue.set_clip(&left_half);
    texture_copy turned = at(glass.get(), 4, 4, false);
    turned.angle = 30;
    turned.centre = {8, 8};
    queue.copy(turned);
    queue.copy(at(backdrop.get(), 0, 0, false));
    queue.flush(renderer.get(), &software);
    const auto shown = pixels();
    SDL_SetRenderTarget(renderer.get(), nullptr);
    EXPECT_EQ(shown[static_cast<std::size_t>(10 * width + width - 4)], 0xff000000u)
        << "the backdrop spilled past the view";
    EXPECT_NE(shown[static_cast<std::size_t>(40 * width + 4)], 0xff000000u);
}

} // namespace
} // namespace sky
