// Turned and mirrored copies drawn by our own sampler on the software
// renderer land where SDL's own would: the same pixels for quarter turns and
// mirrors, the same picture within the smoothing of an edge at other angles.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sdl/sdl_handles.hpp"
#include "platform/sdl/turned_copy.hpp"

namespace sky {
namespace {

// Draws one picture twice on a software renderer, first through SDL_RenderCopyExF and then through
// turned_copies, and compares the two frames. The tests vary angle, centre, mirror, stretch and
// colour mod, expecting equal frames for unstretched copies and a bounded number of far-off pixels
// for stretched ones. Frames are squares of this side read back row by row, so pixel (x, y) stands
// at y * side + x, and pixel 0 lies outside the drawn copies and serves as the backdrop. One test
// also calls the sampler directly, and the last draws into a target texture under a clip.
constexpr int side = 96;

class turned_fixture : public ::testing::Test {
  protected:
    // The renderer draws into the surface, the texture belongs to the renderer, and turned_copies
    // is built on the renderer, so the order of these steps is fixed.
    void SetUp() override {
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888));
        renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
        ASSERT_TRUE(renderer) << SDL_GetError();
        // Every pixel its own colour, so a pixel out of place shows; a
        // half-transparent column, so blending shows too.
        constexpr int w = 14, h = 9;
        std::vector<Uint32> px(w * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Uint32 a = x == 3 ? 0x80 : 0xff;
                // The factors keep each channel inside its byte, with no carry into the next: x *
                // 18 reaches 234 and y * 28 reaches 224. Pixel (3, 2) becomes 0x8036382f: alpha
                // 0x80, red 54, green 56, blue 21 + 26 = 47.
                px[y * w + x] = a << 24 | static_cast<Uint32>(x * 18) << 16 |
                                static_cast<Uint32>(y * 28) << 8 |
                                static_cast<Uint32>((x * 7 + y * 13) % 256);
            }
        picture.reset(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_STATIC, w, h));
        ASSERT_TRUE(picture) << SDL_GetError();
        SDL_UpdateTexture(picture.get(), nullptr, px.data(), w * 4);
        SDL_SetTextureScaleMode(picture.get(), SDL_ScaleModeLinear);
        turned.emplace(renderer.get());
    }
    void TearDown() override {
        // Destroying a renderer frees its textures too, so whatever hangs on it goes first. The
        // surface it draws into is left to the fixture's destructor, which runs later.
        turned.reset();
        picture.reset();
        renderer.reset();
    }

    void clear() {
        SDL_SetRenderDrawColor(renderer.get(), 20, 40, 60, 255);
        SDL_RenderClear(renderer.get());
    }
    // Reads whichever target is current, the surface or a target texture of the same size. A
    // failed read is recorded as a test failure, and the caller still gets the buffer, which
    // starts as zeros.
    std::vector<Uint32> pixels() {
        std::vector<Uint32> out(side * side);
        EXPECT_EQ(SDL_RenderReadPixels(renderer.get(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                       out.data(), side * 4),
                  0);
        return out;
    }
    // The frame as SDL draws the copy, then as ours does.
    std::pair<std::vector<Uint32>, std::vector<Uint32>> both(const texture_copy& c) {
        clear();
        // SDL keeps blend mode and mods as state of the texture, not as arguments of the copy, so
        // they are set here from the same fields that draw receives below.
        SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(c.texture, c.mod.r, c.mod.g, c.mod.b);
        SDL_SetTextureAlphaMod(c.texture, c.mod.a);
        SDL_RenderCopyExF(renderer.get(), c.texture, &c.src, &c.dst, c.angle, &c.centre, c.flip);
        auto theirs = pixels();
        clear();
        // EXPECT and not ASSERT, because ASSERT needs a function returning void. The second frame
        // is read after this even if draw returned false.
        EXPECT_TRUE(turned->draw(c));
        return {std::move(theirs), pixels()};
    }

    // The picture turned 30 degrees about its middle, its top left at (x, y).
    texture_copy turned_at(float x, float y) const {
        texture_copy c;
        c.texture = picture.get();
        c.src = {0, 0, 14, 9};
        c.dst = {x, y, 14, 9};
        c.angle = 30;
        // The centre counts from the top left of dst, so this is half of 14 and half of 9.
        c.centre = {7, 4.5f};
        return c;
    }

    surface_ptr surface;
    renderer_ptr renderer;
    texture_ptr picture;
    // Optional because it needs a renderer, which exists only once SetUp has run, and so that
    // TearDown can end it before the renderer.
    std::optional<turned_copies> turned;
};

// Largest difference in a single channel, alpha included. For 0xff102030 and 0xff0f2050 the gaps
// are 32, 0, 1 and 0 from the low byte up, so the result is 32. The casts to int keep a negative
// difference from wrapping round.
int channel_gap(Uint32 a, Uint32 b) {
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8)
        worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xff) -
                                         static_cast<int>((b >> shift) & 0xff)));
    return worst;
}

// Turns the index of the first unequal pixel back into a position: 2910 is 30 * 96 + 30, so it
// reads "at (30, 30)". Both frames must hold side * side pixels.
std::string first_difference(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
    for (int i = 0; i < side * side; ++i)
        if (a[i] != b[i])
            return "at (" + std::to_string(i % side) + ", " + std::to_string(i / side) + ")";
    return "none";
}

TEST_F(turned_fixture, quarter_turns_and_mirrors_give_sdls_own_pixels) {
    struct turn_case {
        double angle;
        SDL_FPoint centre;
        SDL_RendererFlip flip;
    };
    // A quarter turn about the middle puts edges on half pixels: at (30, 40) the centre is (37,
    // 44.5), so the turned copy spans 32.5 to 41.5 across and 37.5 to 51.5 down. Equal frames
    // therefore need the same rounding as SDL's. The other centres move the copy to a corner or to
    // uneven fractions.
    const turn_case cases[] = {
        {90, {7, 4.5f}, SDL_FLIP_NONE},       {180, {7, 4.5f}, SDL_FLIP_NONE},
        {270, {7, 4.5f}, SDL_FLIP_NONE},      {-90, {7, 4.5f}, SDL_FLIP_NONE},
        {90, {0, 0}, SDL_FLIP_NONE},          {90, {3.25f, 6.75f}, SDL_FLIP_NONE},
        {180, {14, 9}, SDL_FLIP_NONE},        {270, {2.5f, 1}, SDL_FLIP_NONE},
        {0, {7, 4.5f}, SDL_FLIP_HORIZONTAL},  {0, {7, 4.5f}, SDL_FLIP_VERTICAL},
        {90, {7, 4.5f}, SDL_FLIP_HORIZONTAL}, {180, {5, 2}, SDL_FLIP_VERTICAL},
    };
    for (const turn_case& t : cases) {
        texture_copy c;
        c.texture = picture.get();
        c.src = {0, 0, 14, 9};
        c.dst = {30, 40, 14, 9};
        c.angle = t.angle;
        c.centre = t.centre;
        c.flip = t.flip;
        // Green, blue and alpha are scaled by different amounts, so a mod that is left out or put
        // on the wrong channel changes the frame.
        c.mod = {255, 200, 100, 230};
        auto [theirs, ours] = both(c);
        EXPECT_EQ(theirs, ours) << "turn " << t.angle << ", centre " << t.centre.x << ","
                                << t.centre.y << ", flip " << t.flip << ": first difference "
                                << first_difference(theirs, ours);
    }
}

TEST_F(turned_fixture, other_turns_give_sdls_pixels_and_a_stretch_differs_only_at_edges) {
    const double angles[] = {30, 137.5, -61, 359.5, 89.99};
    // SDL's flip values are bits, and joining two of them gives an int, hence the cast back to the
    // enum.
    const SDL_RendererFlip flips[] = {
        SDL_FLIP_NONE, SDL_FLIP_HORIZONTAL, SDL_FLIP_VERTICAL,
        static_cast<SDL_RendererFlip>(SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL)};
    for (const double angle : angles)
        for (const SDL_RendererFlip flip : flips)
            for (const bool stretched : {false, true}) {
                // The stretch runs without a mirror, which leaves five copies per angle: four
                // plain and one stretched.
                if (stretched && flip != SDL_FLIP_NONE) continue;
                texture_copy c;
                c.texture = picture.get();
                c.src = {0, 0, 14, 9};
                // The stretch is uneven, 2 times across and 3 times down, so swapped axes would
                // show.
                c.dst = {30, 30, stretched ? 28.0f : 14.0f, stretched ? 27.0f : 9.0f};
                c.angle = angle;
                c.centre = {c.dst.w / 2 - 0.25f, c.dst.h / 2};
                c.flip = flip;
                c.mod = {255, 255, 255, 200};
                auto [theirs, ours] = both(c);
                if (!stretched) {
                    EXPECT_EQ(theirs, ours)
                        << "turn " << angle << ", flip " << flip << ": first difference "
                        << first_difference(theirs, ours);
                    continue;
                }
                // Our stretch smooths a little differently from SDL's: a visible
                // difference only where colours change from pixel to pixel.
                int far = 0, changed = 0;
                for (int i = 0; i < side * side; ++i) {
                    // Counts the pixels SDL's copy touched. The stretched picture covers 28 * 27 =
                    // 756 pixels before blending at its edges, so a count above 600 shows that it
                    // was really drawn; with 756 changed, fewer than 126 may be far off.
                    if (theirs[i] != theirs[0]) ++changed;
                    if (channel_gap(theirs[i], ours[i]) > 48) ++far;
                }
                EXPECT_GT(changed, 600) << "turn " << angle;
                EXPECT_LT(far, changed / 6) << "turn " << angle;
            }
}

TEST_F(turned_fixture, clear_margins_are_not_sampled_and_the_picture_is_the_same) {
    // A 9 x 6 block amid clear margins that still carry a colour, with a
    // see-through edge, so smoothing them would show in the colour bits.
    constexpr int w = 24, h = 20;
    // Alpha 0 over full red and blue: invisible when blended, but present in the colour bits that
    // smoothing mixes.
    std::vector<Uint32> px(w * h, 0x00ff00ffu);
    for (int y = 7; y < 13; ++y)
        for (int x = 5; x < 14; ++x)
            px[y * w + x] = (x == 5 ? 0x60000000u : 0xff000000u) |
                            static_cast<Uint32>(x * 17) << 16 | static_cast<Uint32>(y * 11) << 8 |
                            0x40u;
    // The row length is given in pixels here, while SDL_UpdateTexture below takes it in bytes, w *
    // 4.
    const pixel_view view{px.data(), w, h, w};
    // The bounds must include the see-through column at x = 5, as its alpha of 0x60 is not zero:
    // columns 5 to 13 make 9, rows 7 to 12 make 6.
    const SDL_Rect content = content_bounds(view);
    EXPECT_EQ(content.x, 5);
    EXPECT_EQ(content.y, 7);
    EXPECT_EQ(content.w, 9);
    EXPECT_EQ(content.h, 6);
    const std::vector<Uint32> none(16, 0);
    EXPECT_EQ(content_bounds({none.data(), 4, 4, 4}).w, 0) << "a clear picture has none";

    const texture_ptr margins(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                                SDL_TEXTUREACCESS_STATIC, w, h));
    ASSERT_TRUE(margins) << SDL_GetError();
    SDL_UpdateTexture(margins.get(), nullptr, px.data(), w * 4);
    SDL_SetTextureScaleMode(margins.get(), SDL_ScaleModeLinear);
    const SDL_RendererFlip flips[] = {SDL_FLIP_NONE, SDL_FLIP_HORIZONTAL, SDL_FLIP_VERTICAL};
    const SDL_Color mods[] = {{255, 255, 255, 255}, {90, 200, 255, 255}, {255, 255, 255, 140}};
    for (const double angle : {20.0, -61.0, 137.5})
        for (const SDL_RendererFlip flip : flips) {
            const SDL_FPoint centre{w / 2 - 0.25f, h / 2.0f};
            // Sampled with its content and without: the same but for the
            // colour of wholly clear pixels, which the margins make differ.
            const SDL_Rect box = turned_box({0, 0, w, h}, angle, centre);
            // Both samplings fill a buffer of the same box with rows box.w long, so index i is the
            // same pixel in both.
            std::vector<Uint32> all(static_cast<std::size_t>(box.w * box.h));
            std::vector<Uint32> trimmed(all.size());
            sample_turned(view, angle, centre, flip, {all.data(), box.w});
            sample_turned(view, angle, centre, flip, {trimmed.data(), box.w}, &content);
            int recoloured = 0;
            for (std::size_t i = 0; i < all.size(); ++i) {
                ASSERT_EQ(all[i] >> 24, trimmed[i] >> 24) << "alpha at " << i;
                // Colour bits count only where alpha is above 0, since a wholly clear pixel adds
                // nothing when blended.
                if ((all[i] >> 24) != 0) {
                    ASSERT_EQ(all[i], trimmed[i]) << "at " << i;
                }
                // The assertions above leave wholly clear pixels as the only ones that can differ.
                // At least one must, or passing the content would have changed nothing and the
                // comparison would prove little.
                if (all[i] != trimmed[i]) ++recoloured;
            }
            EXPECT_GT(recoloured, 0) << "the margins were sampled at " << angle;
            // On the surface, in every blend, SDL's own pixels.
            for (const SDL_Color& mod : mods) {
                texture_copy c;
                c.texture = margins.get();
                c.src = {0, 0, w, h};
                c.dst = {30, 25, w, h};
                c.angle = angle;
                c.centre = centre;
                c.flip = flip;
                c.mod = mod;
                auto [theirs, ours] = both(c);
                EXPECT_EQ(theirs, ours)
                    << "turn " << angle << ", flip " << flip << ", mod " << int(mod.r) << " "
                    << int(mod.a) << ": first difference " << first_difference(theirs, ours);
            }
        }
}

TEST_F(turned_fixture, a_texture_showing_another_picture_is_read_again) {
    // A texture let go and another made at its address, or remade for a new
    // scale, comes with another owner or version: its new pixels are turned.
    texture_copy c = turned_at(30, 30);
    c.version = 1;
    auto first = both(c);
    EXPECT_EQ(first.first, first.second);
    std::vector<Uint32> green(14 * 9, 0xff00ff00);
    SDL_UpdateTexture(picture.get(), nullptr, green.data(), 14 * 4);
    // The texture pointer stays the same while its pixels change, so the version is what tells
    // draw to read them again. A stale reading would differ from SDL's frame, which shows the new
    // pixels.
    c.version = 2;
    auto again = both(c);
    EXPECT_EQ(again.first, again.second) << first_difference(again.first, again.second);
    EXPECT_NE(again.second, first.second);
    // Only the address of this variable is handed over. The version stays at 2, so the owner alone
    // marks the change to red.
    const int owner = 0;
    c.owner = &owner;
    std::vector<Uint32> red(14 * 9, 0xffff0000);
    SDL_UpdateTexture(picture.get(), nullptr, red.data(), 14 * 4);
    auto other = both(c);
    EXPECT_EQ(other.first, other.second) << first_difference(other.first, other.second);
}

TEST_F(turned_fixture, the_first_turn_of_a_picture_keeps_the_clip_of_a_drawing_target) {
    // A window draws into a target texture of its own. Reading a picture back
    // for its first turn switches targets, which loses the clip: the copy
    // must still stay inside it.
    texture_ptr canvas(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_TARGET, side, side));
    ASSERT_TRUE(canvas) << SDL_GetError();
    ASSERT_EQ(SDL_SetRenderTarget(renderer.get(), canvas.get()), 0) << SDL_GetError();
    clear();
    // The clip ends at x = 40. The copy has its centre at x = 37 and reaches about 8.3 pixels to
    // either side once turned, so it crosses that edge and has pixels to lose.
    const SDL_Rect clip{0, 0, 40, side};
    SDL_RenderSetClipRect(renderer.get(), &clip);
    texture_copy c = turned_at(30, 40);
    // SetUp made turned_copies afresh, so this is its first sight of the picture.
    ASSERT_TRUE(turned->draw(c));
    EXPECT_EQ(SDL_RenderIsClipEnabled(renderer.get()), SDL_TRUE);
    const std::vector<Uint32> shown = pixels();
    int inside = 0, outside = 0;
    for (int i = 0; i < side * side; ++i) {
        if (shown[i] == shown[0]) continue;
        ++(i % side < clip.w ? inside : outside);
    }
    EXPECT_GT(inside, 30);
    EXPECT_EQ(outside, 0) << "pixels drawn right of the clip";
    // The surface becomes the target again before the canvas is freed at the end of the test.
    SDL_SetRenderTarget(renderer.get(), nullptr);
}

} // namespace
} // namespace sky
