/*
 * Packs pictures with pack_runs and reads them back through run_reader, checking the pixels, the
 * packed size and reads that ask for too much. repeat and join build the pictures; the length of
 * the buffer handed to read says how many pixels are wanted. A reader keeps its place between
 * reads, so each pass from the start takes a new one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl/pixel_runs.hpp"

namespace sky {
namespace {

using pixels = std::vector<std::uint32_t>;

pixels repeat(std::uint32_t v, std::size_t n) {
    // Round brackets give n copies of v; braces would be taken as a list of pixels.
    return pixels(n, v);
}
pixels join(std::initializer_list<pixels> parts) {
    pixels out;
    for (const pixels& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Whatever the mix of runs and lone pixels, reading back gives the picture,
// in one piece or in pieces that split runs and literals anywhere.
TEST(pixel_runs, pack_then_read_gives_the_picture_back) {
    const struct {
        std::string name;
        pixels picture;
    } cases[] = {
        {"empty", {}},
        {"one pixel", {7}},
        {"one colour", repeat(0xff336699u, 5000)},
        {"all different", {1, 2, 3, 4, 5, 6, 7, 8}},
        {"pairs stay literal", {1, 1, 2, 2, 3, 3}},
        {"run at the end", join({{9, 8}, repeat(5, 4)})},
        {"runs around a literal", join({repeat(0, 10), {1, 2, 1}, repeat(0, 10)})},
        {"transparent rows with an edge", join({repeat(0, 300),
                                                {0x40ffffffu, 0xffffffffu},
                                                repeat(0xffffffffu, 97),
                                                {0x40ffffffu},
                                                repeat(0, 300)})},
    };
    for (const auto& c : cases) {
        const std::vector<std::uint32_t> packed = pack_runs(c.picture);
        // No case holds the filler colour, so a pixel the reader left unwritten fails the
        // comparison.
        pixels whole(c.picture.size(), 0xdeadbeefu);
        EXPECT_TRUE(run_reader(packed).read(whole)) << c.name;
        EXPECT_EQ(whole, c.picture) << c.name;
        for (std::size_t piece : {1u, 3u, 64u}) {
            run_reader r(packed);
            pixels back;
            while (back.size() < c.picture.size()) {
                // The last piece is cut to what remains, since asking for more makes read return
                // false: 8 pixels in threes go 3, 3, 2.
                pixels part(std::min(piece, c.picture.size() - back.size()));
                ASSERT_TRUE(r.read(part)) << c.name << " in pieces of " << piece;
                back.insert(back.end(), part.begin(), part.end());
            }
            EXPECT_EQ(back, c.picture) << c.name << " in pieces of " << piece;
        }
    }
}

// The point of packing: a flat drawing takes a small fraction of its pixels.
TEST(pixel_runs, flat_rows_pack_small) {
    pixels picture;
    for (int y = 0; y < 100; ++y)
        picture.insert(picture.end(), 400, 0xff000000u + static_cast<std::uint32_t>(y));
    // 100 rows of 400 are 40,000 pixels, each row its own colour: the limit allows two words a
    // row.
    EXPECT_LE(pack_runs(picture).size(), 200u);
    EXPECT_EQ(pack_runs(repeat(0, 1'000'000)).size(), 2u);
}

// Asked for more than was packed: the reader says so and leaves no garbage.
TEST(pixel_runs, reading_past_the_end_fails_with_zeros) {
    const std::vector<std::uint32_t> packed = pack_runs(join({repeat(4, 5), {1, 2}}));
    pixels out(10, 0xdeadbeefu);
    EXPECT_FALSE(run_reader(packed).read(out));
    EXPECT_EQ(out, (pixels{4, 4, 4, 4, 4, 1, 2, 0, 0, 0}));
    // Dropping the last word loses the final 2: six of the seven pixels still come back, and the
    // seventh is zeroed.
    const std::vector<std::uint32_t> cut(packed.begin(), packed.end() - 1);
    pixels short_read(7, 0xdeadbeefu);
    EXPECT_FALSE(run_reader(cut).read(short_read));
    EXPECT_EQ(short_read, (pixels{4, 4, 4, 4, 4, 1, 0}));
}

} // namespace
} // namespace sky
