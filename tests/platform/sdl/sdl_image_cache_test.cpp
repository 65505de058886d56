#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/sdl/image_cache.hpp"
#include "sdl_fixture.hpp"

namespace sky::test {
namespace {

// A software renderer on a surface of its own, and the cache over the test
// images, started on all of them as a window start does.
struct image_cache_test : ::testing::Test {
    void SetUp() override {
        assets = make_test_assets("skyzupo_image_cache");
        screen.reset(SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_ARGB8888));
        ASSERT_TRUE(screen) << SDL_GetError();
        renderer.reset(SDL_CreateSoftwareRenderer(screen.get()));
        ASSERT_TRUE(renderer) << SDL_GetError();
        cache = std::make_unique<image_cache>(nullptr, assets / "images");
        ASSERT_TRUE(cache->start(sdl_sprites, 1.0)) << cache->error();
        cache->use_renderer(renderer.get());
    }
    void TearDown() override { cache.reset(); }

    // Draws the texture at the top left of a black screen; the middle's colour.
    rgb drawn_colour(image_texture* t) {
        EXPECT_TRUE(t);
        if (!t) return {};
        SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
        SDL_RenderClear(renderer.get());
        const SDL_Rect dst{0, 0, t->texture_width, t->height};
        SDL_RenderCopy(renderer.get(), t->texture.get(), nullptr, &dst);
        SDL_RenderFlush(renderer.get());
        const Uint32 v = static_cast<const Uint32*>(
            screen->pixels)[(t->height / 2) * screen->w + t->texture_width / 4];
        return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
                static_cast<std::uint8_t>(v)};
    }

    std::filesystem::path assets;
    surface_ptr screen;
    renderer_ptr renderer;
    std::unique_ptr<image_cache> cache;
};

const sprite_info& red = sdl_sprites[0];
const sprite_info& white = sdl_sprites[1];

// Every picture is rasterised, but only what is drawn becomes a texture; one
// not drawn for a while is let go and made again, the same, when drawn next.
TEST_F(image_cache_test, only_drawn_images_hold_textures_and_come_back_after_release) {
    image_texture* t = cache->get(red, 1.0);
    ASSERT_TRUE(t) << cache->error();
    EXPECT_EQ(t->texture_width, 40);
    EXPECT_EQ(t->height, 40);
    EXPECT_TRUE(t->opaque);
    EXPECT_TRUE(near(drawn_colour(t), {255, 0, 0})) << show(drawn_colour(t));
    EXPECT_EQ(cache->texture_bytes(), 40u * 40u * 4u);

    // Drawn every frame: kept. The white block beside it, drawn once: let go.
    ASSERT_TRUE(cache->get(white, 1.0));
    for (std::uint64_t f = 0; f <= image_cache::keep_frames; ++f) {
        cache->collect();
        EXPECT_EQ(cache->get(red, 1.0), t);
    }
    cache->collect();
    EXPECT_EQ(cache->texture_bytes(), 40u * 40u * 4u) << "the white block's texture is still held";
    EXPECT_GT(cache->packed_bytes(), 0u);

    // Nor is the red one kept once it stops being drawn.
    for (std::uint64_t f = 0; f <= image_cache::keep_frames; ++f)
        cache->collect();
    EXPECT_EQ(cache->texture_bytes(), 0u);

    image_texture* back = cache->get(white, 1.0);
    ASSERT_TRUE(back) << cache->error();
    EXPECT_TRUE(near(drawn_colour(back), {255, 255, 255})) << show(drawn_colour(back));
    EXPECT_EQ(cache->error(), "");
}

// A picture with every pixel clear makes no texture and is drawn as nothing,
// so an invisible body costs neither memory nor a copy.
TEST_F(image_cache_test, a_clear_picture_holds_no_texture) {
    write_file(assets / "images/clear_body.svg",
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"80\" "
               "viewBox=\"0 0 40 80\"><rect width=\"40\" height=\"80\" fill=\"#ff0000\" "
               "fill-opacity=\"0\"/></svg>");
    constexpr sprite_info clear{"clear_body", 40, 80, 20, 40, 1, 0, {}, false};
    image_texture* t = cache->get(clear, 1.0);
    ASSERT_TRUE(t) << cache->error();
    EXPECT_TRUE(t->blank);
    EXPECT_FALSE(t->texture);
    EXPECT_EQ(t->height, 80);
    EXPECT_EQ(cache->texture_bytes(), 0u);
    // Drawn again: the same, with nothing to make.
    cache->collect();
    EXPECT_EQ(cache->get(clear, 1.0), t);
    // A picture with colour in it is no blank one.
    image_texture* red_one = cache->get(red, 1.0);
    ASSERT_TRUE(red_one);
    EXPECT_FALSE(red_one->blank);
}

// A new scale: the old texture is drawn until the new picture is in; then
// the texture is redone at the new size.
TEST_F(image_cache_test, a_new_scale_shows_the_old_texture_until_the_new_one_is_made) {
    image_texture* t = cache->get(sdl_sprites[2], 1.0); // two frames, 20 x 20 each
    ASSERT_TRUE(t);
    EXPECT_EQ(t->texture_width, 40);
    image_texture* meanwhile = cache->get(sdl_sprites[2], 2.0);
    ASSERT_TRUE(meanwhile);
    EXPECT_TRUE(meanwhile->scale == 1.0 || meanwhile->scale == 2.0);
    for (int f = 0; f < 1000 && cache->get(sdl_sprites[2], 2.0)->scale != 2.0; ++f) {
        SDL_Delay(1);
        cache->collect();
    }
    image_texture* now = cache->get(sdl_sprites[2], 2.0);
    EXPECT_EQ(now->scale, 2.0);
    EXPECT_EQ(now->texture_width, 80);
    EXPECT_EQ(now->height, 40);
    EXPECT_EQ(now->frames, 2);
    EXPECT_TRUE(near(drawn_colour(now), {0, 255, 0})) << show(drawn_colour(now));
}

// An image that fails when it is redone for a new scale (its file gone) is
// given up, but a texture of it already queued for this frame's draws stays
// whole until the next frame.
TEST_F(image_cache_test, a_failed_image_keeps_its_texture_until_the_frame_is_done) {
    image_texture* t = cache->get(red, 1.0);
    ASSERT_TRUE(t) << cache->error();
    SDL_Texture* queued = t->texture.get();
    std::filesystem::remove(assets / "images" / (std::string(red.name) + ".svg"));
    EXPECT_EQ(cache->get(red, 2.0), nullptr);
    EXPECT_NE(cache->error(), "");
    int w = 0, h = 0;
    EXPECT_EQ(SDL_QueryTexture(queued, nullptr, nullptr, &w, &h), 0) << SDL_GetError();
    const SDL_Rect dst{0, 0, w, h};
    SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer.get());
    EXPECT_EQ(SDL_RenderCopy(renderer.get(), queued, nullptr, &dst), 0) << SDL_GetError();
    SDL_RenderFlush(renderer.get());
    const Uint32 v = static_cast<const Uint32*>(screen->pixels)[(h / 2) * screen->w + w / 2];
    EXPECT_EQ(v & 0xffffff, 0xff0000u) << "the queued texture still shows its picture";
    cache->collect();
    EXPECT_EQ(cache->get(red, 1.0), nullptr) << "and stays given up";
}

} // namespace
} // namespace sky::test
