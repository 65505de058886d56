// Text as cached textures: a steady HUD renders once, line breaks make lines,
// and strings no longer drawn are let go.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/paths.hpp"
#include "platform/sdl/text_cache.hpp"

namespace sky {
namespace {

class text_fixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
        renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
        ASSERT_TRUE(renderer) << SDL_GetError();
        cache.emplace(renderer.get(), font_file());
    }
    void TearDown() override {
        cache.reset();
        renderer.reset();
        TTF_Quit();
    }
    // The texture's pixels, as drawn on a cleared surface.
    std::vector<Uint32> picture_of(const text_texture* t) {
        SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 0);
        SDL_RenderClear(renderer.get());
        SDL_SetTextureBlendMode(t->texture.get(), SDL_BLENDMODE_NONE);
        const SDL_Rect where{0, 0, t->width, t->height};
        SDL_RenderCopy(renderer.get(), t->texture.get(), nullptr, &where);
        SDL_SetTextureBlendMode(t->texture.get(), SDL_BLENDMODE_BLEND);
        std::vector<Uint32> out(static_cast<std::size_t>(surface->w * surface->h));
        SDL_RenderReadPixels(renderer.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(),
                             surface->w * 4);
        return out;
    }
    surface_ptr surface;
    renderer_ptr renderer;
    std::optional<text_cache> cache;
};

TEST_F(text_fixture, the_same_text_renders_once_and_follows_the_scale) {
    text_texture* a = cache->get("12", font_id::score, halign::center, 1);
    ASSERT_TRUE(a);
    SDL_Texture* first = a->texture.get();
    for (int i = 0; i < 100; ++i) {
        text_texture* again = cache->get("12", font_id::score, halign::center, 1);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->texture.get(), first);
        cache->end_frame();
    }
    EXPECT_EQ(cache->size(), 1u);
    // Twice the pixels per unit: about twice as large.
    text_texture* big = cache->get("12", font_id::score, halign::center, 2);
    ASSERT_TRUE(big);
    EXPECT_NEAR(big->height, 2.0 * a->height, 3);
    // The named fonts have their own sizes: the score is the largest.
    text_texture* small = cache->get("12", font_id::xp, halign::center, 1);
    ASSERT_TRUE(small);
    EXPECT_LT(small->height, a->height);
    EXPECT_EQ(cache->get("", font_id::score, halign::left, 1), nullptr);
}

// The fonts opened and their glyphs drawn ahead, with no renderer yet (as a
// window does while its renderer is made), give the same pixels.
TEST_F(text_fixture, texts_after_preparing_the_fonts_are_the_same_pixels) {
    text_cache prepared(nullptr, font_file());
    prepared.prepare(0.5);
    prepared.use_renderer(renderer.get());
    struct row {
        const char* text;
        font_id font;
        halign h;
    };
    for (const row& r : {row{"12", font_id::score, halign::center},
                         row{"XP: 7\nREC 30", font_id::xp, halign::left},
                         row{"Ag~", font_id::mira, halign::right}}) {
        SCOPED_TRACE(r.text);
        text_texture* want = cache->get(r.text, r.font, r.h, 0.5);
        text_texture* got = prepared.get(r.text, r.font, r.h, 0.5);
        ASSERT_TRUE(want && got);
        EXPECT_EQ(got->width, want->width);
        EXPECT_EQ(got->height, want->height);
        EXPECT_EQ(picture_of(got), picture_of(want));
    }
}

TEST_F(text_fixture, only_a_newline_breaks_the_line) {
    text_texture* one = cache->get("BEST", font_id::recorde, halign::left, 1);
    text_texture* two = cache->get("BEST\n12", font_id::recorde, halign::left, 1);
    text_texture* hash = cache->get("BEST#12", font_id::recorde, halign::left, 1);
    ASSERT_TRUE(one && two && hash);
    EXPECT_GT(two->height, one->height * 3 / 2);
    EXPECT_EQ(hash->height, one->height) << "'#' broke the line";
    EXPECT_GT(hash->width, one->width);
}

TEST_F(text_fixture, strings_not_drawn_for_three_seconds_are_let_go) {
    // A counting score: a new string every frame, the label every frame.
    for (int f = 0; f < 300; ++f) {
        ASSERT_TRUE(cache->get(std::to_string(f), font_id::score, halign::center, 1));
        ASSERT_TRUE(cache->get("SCORE", font_id::xp, halign::center, 1));
        cache->end_frame();
    }
    EXPECT_LE(cache->size(), 92u);
    EXPECT_GE(cache->size(), 2u);
}

TEST_F(text_fixture, a_shadowed_text_keeps_one_texture_per_tint_and_finds_it_by_any_copy) {
    // The score's black shadow and its white face: two textures, each the
    // same one frame after frame, found from a string built anew each time.
    text_texture* shadow = cache->get("DEVICE RECORD: 1234", font_id::score, halign::left, 1, true);
    text_texture* face = cache->get("DEVICE RECORD: 1234", font_id::score, halign::left, 1, false);
    ASSERT_TRUE(shadow && face);
    EXPECT_NE(shadow->texture.get(), face->texture.get());
    for (int i = 0; i < 3; ++i) {
        std::string again = "DEVICE RECORD: ";
        again += std::to_string(1234);
        EXPECT_EQ(cache->get(again, font_id::score, halign::left, 1, true), shadow);
        EXPECT_EQ(cache->get(again, font_id::score, halign::left, 1, false), face);
        cache->end_frame();
    }
    EXPECT_EQ(cache->size(), 2u);
    // A text made in the same frame as another shows its own picture, the
    // same for both tints.
    const std::vector<Uint32> twelve =
        picture_of(cache->get("12", font_id::score, halign::center, 1));
    const text_texture* dark = cache->get("13", font_id::score, halign::center, 1, true);
    const text_texture* light = cache->get("13", font_id::score, halign::center, 1, false);
    ASSERT_TRUE(dark && light);
    EXPECT_NE(picture_of(dark), twelve);
    EXPECT_EQ(picture_of(dark), picture_of(light));
    cache->end_frame();
    EXPECT_NE(picture_of(cache->get("12", font_id::score, halign::center, 1, true)),
              picture_of(light));
    // Another alignment or font is another text.
    EXPECT_NE(cache->get("DEVICE RECORD: 1234", font_id::score, halign::right, 1, false), face);
    EXPECT_NE(cache->get("DEVICE RECORD: 1234", font_id::xp, halign::left, 1, false), face);
}

} // namespace
} // namespace sky
