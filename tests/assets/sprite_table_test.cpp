// The sprite table against the art in assets/images: each row has its SVG with
// the frames laid side by side, the masks stay fair to what is drawn, and every
// image loads with SDL_image the way the game loads it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "assets/sprite_table.hpp"

namespace sky {
namespace {

namespace fs = std::filesystem;

// Checks the sprite rows on three levels: their numbers alone, against the SVG header, and against
// rasterised pixels. read_header parses the opening tag as text, while load decodes the picture
// through SDL_image into a packed RGBA buffer that the pixel tests index directly. Both give
// nullopt on failure, so the tests assert on the result before using it. The geometry tests tie
// related rows together, such as the layers of one stack or a wall with its colliders and burst
// halves, so a change to one of those rows usually calls for a matching change in the others.
fs::path image_path(std::string_view name) {
    return fs::path(SKYZUPO_ASSET_DIR) / "images" / (std::string(name) + ".svg");
}

const sprite_info* find_row(std::string_view name) {
    return sprite_table(sprite_rows()).find(name);
}

struct svg_header {
    double width = 0, height = 0;
    std::array<double, 4> view_box{};
};

// Gives nullopt when the file does not open, has no svg tag, lacks one of the three attributes, or
// has fewer than four numbers in its viewBox. stod reads the leading number and ignores what
// follows, so a width of 300px counts as 300.
std::optional<svg_header> read_header(const fs::path& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    const std::string svg = text.str();
    std::smatch tag;
    // The class [^>] also matches line breaks, so a tag spread over several lines is found whole.
    // Searching just this tag later keeps the width of an inner shape from being taken for the
    // picture's.
    if (!std::regex_search(svg, tag, std::regex("<svg\\b[^>]*>"))) return std::nullopt;
    const std::string open = tag.str();
    auto attribute = [&](const std::string& key) -> std::optional<std::string> {
        std::smatch m;
        // The leading white space makes width match as a whole name, not as the tail of
        // stroke-width. Only double-quoted values are recognised.
        if (!std::regex_search(open, m, std::regex("\\s" + key + "=\"([^\"]*)\"")))
            return std::nullopt;
        return m[1].str();
    };
    const auto w = attribute("width"), h = attribute("height"), vb = attribute("viewBox");
    if (!w || !h || !vb) return std::nullopt;
    svg_header out;
    out.width = std::stod(*w);
    out.height = std::stod(*h);
    std::istringstream numbers(*vb);
    // Extraction skips white space but stops at a comma, so the four numbers must be separated by
    // blanks.
    for (double& v : out.view_box)
        if (!(numbers >> v)) return std::nullopt;
    return out;
}

// An image as SDL_image rasterises it at scale 1, in RGBA bytes.
struct pixels {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    // No bounds check: x must be below w and y below h. In a picture 300 wide, pixel (2, 1) starts
    // at byte (1 * 300 + 2) * 4 = 1208.
    const std::uint8_t* at(int x, int y) const {
        return &rgba[(static_cast<size_t>(y) * w + x) * 4];
    }
    int alpha(int x, int y) const { return at(x, y)[3]; }
};

std::optional<pixels> load(std::string_view name) {
    SDL_Surface* loaded = IMG_Load(image_path(name).c_str());
    if (!loaded) return std::nullopt;
    // RGBA32 names a byte order, not a machine word, so red is byte 0 and alpha byte 3 on either
    // endianness. The source surface is freed right after, whether or not the conversion worked.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;
    pixels out;
    out.w = rgba->w;
    out.h = rgba->h;
    out.rgba.resize(static_cast<size_t>(out.w) * out.h * 4);
    for (int y = 0; y < out.h; ++y) {
        // SDL may pad a row, so the source steps by pitch and the copy by w * 4; one block copy
        // would shear the picture whenever the two differ.
        const auto* row =
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        std::copy(row, row + out.w * 4,
                  out.rgba.begin() + static_cast<std::ptrdiff_t>(y) * out.w * 4);
    }
    SDL_FreeSurface(rgba);
    return out;
}

TEST(sprite_table, rows_and_svg_files_match_one_to_one) {
    std::set<std::string, std::less<>> names;
    for (const sprite_info& row : sprite_rows()) {
        SCOPED_TRACE(std::string(row.name));
        EXPECT_TRUE(names.insert(std::string(row.name)).second) << "the name is used by two rows";
        // Names go into file paths and, unescaped, into the trace.
        EXPECT_TRUE(!row.name.empty() && std::all_of(row.name.begin(), row.name.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        })) << "an image name is lower-case letters, digits and underscores";
        const auto header = read_header(image_path(row.name));
        ASSERT_TRUE(header) << "no readable <svg> with width, height and viewBox at "
                            << image_path(row.name);
        // Four frames of 40 by 30, for example, need the viewBox 0 0 160 30. Width and height must
        // equal it too, so one SVG unit is one pixel at scale 1.
        const std::array<double, 4> expected{0, 0, row.frames * row.width, row.height};
        EXPECT_EQ(header->view_box, expected)
            << "frames lie side by side: viewBox is 0 0 frames*width height";
        EXPECT_EQ(header->width, expected[2]);
        EXPECT_EQ(header->height, expected[3]);
    }
    // The loop above goes from rows to files; this one goes from files to rows and finds art that
    // no row names.
    for (const auto& entry : fs::directory_iterator(fs::path(SKYZUPO_ASSET_DIR) / "images")) {
        if (entry.path().extension() != ".svg") continue;
        EXPECT_TRUE(names.count(entry.path().stem().string()))
            << entry.path() << " has no row in assets/sprite_table.cpp";
    }
}

TEST(sprite_table, origins_and_masks_lie_inside_the_frame) {
    // Pictures that are meant to hang away from their place; they never
    // collide, so no mask follows them there.
    const std::set<std::string_view> offset_pictures = {"direitos", "direitos_d"};
    for (const sprite_info& row : sprite_rows()) {
        SCOPED_TRACE(std::string(row.name));
        EXPECT_GT(row.width, 0);
        EXPECT_GT(row.height, 0);
        EXPECT_GE(row.frames, 1);
        EXPECT_GE(row.anim_speed, 0);
        if (offset_pictures.count(row.name)) {
            EXPECT_FALSE(row.has_mask);
            continue;
        }
        // The origin may sit on the frame's edge, both ends included, while a mask must have a
        // positive width and height.
        EXPECT_TRUE(row.origin_x >= 0 && row.origin_x <= row.width && row.origin_y >= 0 &&
                    row.origin_y <= row.height);
        if (!row.has_mask) continue;
        const box& m = row.mask;
        EXPECT_TRUE(m.left >= 0 && m.left < m.right && m.right <= row.width)
            << m.left << ".." << m.right;
        EXPECT_TRUE(m.top >= 0 && m.top < m.bottom && m.bottom <= row.height)
            << m.top << ".." << m.bottom;
    }
}

// Layers drawn on top of each other at one position and angle must share frame
// size and origin, or they drift apart as the character turns.
TEST(sprite_table, stacked_layers_share_frame_and_origin) {
    const std::vector<std::vector<std::string_view>> stacks = {
        {"zupoanim", "zupoanim_pele", "zupoanim_pelered", "zupoanim_pelegreen",
         "zupoanim_peleyellow", "zupoanim_peleblue", "tb", "tb_red", "tb_green", "tb_yellow",
         "tb_blue", "olhinho"},
        {"bigzupo1", "bigzupo2", "bigzupo2red", "bigzupo2green", "bigzupo2yellow", "bigzupo2blue",
         "bigzupo3", "bigzupo4", "bigzupo4red", "bigzupo4green", "bigzupo4yellow", "bigzupo4blue",
         "ombro"},
        {"glow", "glow_red", "glow_green", "glow_yellow", "glow_blue"},
    };
    // The first name is the yardstick; comparing the others with it is enough to make them all
    // agree.
    for (const auto& stack : stacks) {
        const sprite_info* base = find_row(stack.front());
        ASSERT_NE(base, nullptr) << stack.front();
        for (std::string_view name : stack) {
            SCOPED_TRACE(std::string(name));
            const sprite_info* r = find_row(name);
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->width, base->width);
            EXPECT_EQ(r->height, base->height);
            EXPECT_EQ(r->origin_x, base->origin_x);
            EXPECT_EQ(r->origin_y, base->origin_y);
        }
    }
    // The skin is drawn at the body's frame; the eyes need four blink frames.
    for (std::string_view skin : {"zupoanim_pele", "zupoanim_pelered", "zupoanim_pelegreen",
                                  "zupoanim_peleyellow", "zupoanim_peleblue"})
        EXPECT_EQ(find_row(skin)->frames, find_row("zupoanim")->frames) << skin;
    EXPECT_GE(find_row("olhinho")->frames, 4);
    EXPECT_GE(find_row("bigzupo3")->frames, 4);
}

TEST(sprite_table, body_mask_is_centred_inside_the_round_body) {
    const sprite_info* body = find_row("zupoanim");
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(body->has_mask);
    const box& m = body->mask;
    // centred on the origin, so turning the character never shifts its hit box
    EXPECT_EQ(m.left + m.right, 2 * body->origin_x);
    EXPECT_EQ(m.top + m.bottom, 2 * body->origin_y);
    // no wider than the 44-wide body, so wings out at the sides never hit
    EXPECT_LE(m.right - m.left, 44);
    EXPECT_LE(m.bottom - m.top, 44);
}

// One wall as the tests see it: the picture, the two collision bodies above and below the opening,
// and the height of that opening in pixels.
struct wall_case {
    std::string_view wall, upper, lower;
    double gap;
};

constexpr wall_case wall_cases[] = {
    {"cano", "bcolisao1", "bcolisao2", 210},
    {"cano2", "bcolisao3", "bcolisao4", 290},
};

TEST(sprite_table, wall_bodies_leave_the_gap_open_and_stay_inside_the_column) {
    for (const wall_case& c : wall_cases) {
        SCOPED_TRACE(std::string(c.wall));
        const sprite_info *wall = find_row(c.wall), *up = find_row(c.upper),
                          *down = find_row(c.lower);
        ASSERT_TRUE(wall && up && down);
        for (const sprite_info* body : {up, down}) {
            EXPECT_EQ(body->width, wall->width);
            EXPECT_EQ(body->height, wall->height);
            EXPECT_EQ(body->origin_x, wall->origin_x);
            EXPECT_EQ(body->origin_y, wall->origin_y);
            // the column is x 6..82; the wider capstone beyond it forgives a graze
            EXPECT_GE(body->mask.left, 6);
            EXPECT_LE(body->mask.right, 82);
        }
        // For cano the gap is 210, so the upper body must end 105 above the wall's origin and the
        // lower one start 105 below it; for cano2 the distance is 145.
        EXPECT_EQ(down->mask.top - up->mask.bottom, c.gap);
        EXPECT_EQ(wall->origin_y - up->mask.bottom, c.gap / 2)
            << "the origin is the centre of the gap";
        EXPECT_EQ(up->mask.top, 0) << "no way over the wall";
        EXPECT_EQ(down->mask.bottom, wall->height) << "no way under the wall";
        // the whole frame scores, so passing anywhere along the column counts
        EXPECT_EQ(wall->mask.top, 0);
        EXPECT_EQ(wall->mask.bottom, wall->height);
    }
}

TEST(sprite_table, burst_halves_are_the_halves_of_a_normal_wall) {
    const sprite_info *wall = find_row("cano"), *up = find_row("bcolisao1"),
                      *down = find_row("bcolisao2");
    const sprite_info *cup = find_row("cup"), *cdown = find_row("cdown");
    ASSERT_TRUE(wall && up && down && cup && cdown);
    // cup's bottom and cdown's top are the gap centre, where the wall stood
    EXPECT_EQ(cup->origin_y, cup->height);
    EXPECT_EQ(cdown->origin_y, 0);
    EXPECT_EQ(cup->height + cdown->height, wall->height);
    for (const sprite_info* half : {cup, cdown}) {
        EXPECT_EQ(half->width, wall->width);
        EXPECT_EQ(half->origin_x, wall->origin_x);
    }
    // Subtracting it turns a height in the wall's frame into one in cdown's: with the origin at
    // 850, a lower body starting at 955 starts at 105 in cdown. cup shares the wall's top edge, so
    // its heights need no shift.
    const double to_half = wall->origin_y; // cdown's frame starts at the wall's origin
    EXPECT_EQ(cup->mask.top, up->mask.top);
    EXPECT_EQ(cup->mask.bottom, up->mask.bottom);
    EXPECT_EQ(cdown->mask.top, down->mask.top - to_half);
    EXPECT_EQ(cdown->mask.bottom, down->mask.bottom - to_half);
    for (const sprite_info* half : {cup, cdown}) {
        EXPECT_EQ(half->mask.left, up->mask.left);
        EXPECT_EQ(half->mask.right, up->mask.right);
    }
}

TEST(sprite_table, floor_tiles_leave_no_hole) {
    const sprite_info* floor = find_row("piso");
    ASSERT_NE(floor, nullptr);
    // Narrower tiles would leave open strips between neighbours. The mask must span the full width
    // as well, or the floor could have a hole where the picture is closed.
    EXPECT_GE(floor->width, 294) << "tiles start 294 apart";
    EXPECT_EQ(floor->mask.left, 0);
    EXPECT_EQ(floor->mask.right, floor->width);
    EXPECT_EQ(floor->mask.top, 0) << "the floor is solid from the tile's top edge";
}

TEST(sprite_images, every_svg_loads_at_its_table_size) {
    for (const sprite_info& row : sprite_rows()) {
        SCOPED_TRACE(std::string(row.name));
        const auto image = load(row.name);
        ASSERT_TRUE(image) << IMG_GetError();
        EXPECT_EQ(image->w, std::lround(row.frames * row.width));
        EXPECT_EQ(image->h, std::lround(row.height));
    }
}

// A hit must never come from a place where the picture shows nothing, and the
// gap must be truly empty: sample the rasterised wall inside and between masks.
TEST(sprite_images, wall_masks_cover_the_drawn_column_and_the_gap_is_empty) {
    for (const wall_case& c : wall_cases) {
        SCOPED_TRACE(std::string(c.wall));
        const auto wall = load(c.wall);
        ASSERT_TRUE(wall);
        const sprite_info *up = find_row(c.upper), *down = find_row(c.lower);
        for (const sprite_info* body : {up, down}) {
            const box& m = body->mask;
            // Samples keep clear of the mask's outermost pixels, where edge smoothing could lower
            // the alpha. Steps of 7 rows and 3 columns keep the count down on a tall wall.
            for (int y = static_cast<int>(m.top) + 1; y < static_cast<int>(m.bottom) - 1; y += 7)
                for (int x = static_cast<int>(m.left) + 1; x < static_cast<int>(m.right) - 1;
                     x += 3)
                    ASSERT_EQ(wall->alpha(x, y), 255)
                        << "mask over an undrawn spot at " << x << "," << y;
        }
        // The gap gets a tighter scan than the column: row by row between the masks, short of
        // their edges, and with x over the whole frame, so a capstone that reaches into the
        // opening is caught even outside the mask's columns.
        for (int y = static_cast<int>(up->mask.bottom) + 1;
             y < static_cast<int>(down->mask.top) - 1; ++y)
            for (int x = 0; x < wall->w; x += 3)
                ASSERT_EQ(wall->alpha(x, y), 0)
                    << "something drawn in the gap at " << x << "," << y;
        for (std::string_view body : {c.upper, c.lower}) {
            const auto invisible = load(body);
            ASSERT_TRUE(invisible);
            int seen = 0;
            for (int y = 0; y < invisible->h; ++y)
                for (int x = 0; x < invisible->w; ++x)
                    seen = std::max(seen, invisible->alpha(x, y));
            EXPECT_EQ(seen, 0) << body << " is collision only and draws nothing";
        }
    }
}

// A wall bursts into cup and cdown where it stood: if their pictures were not the
// wall's own two halves, blocks and capstones would jump in the frame it breaks.
TEST(sprite_images, burst_halves_show_the_two_halves_of_the_wall) {
    const auto wall = load("cano"), cup = load("cup"), cdown = load("cdown");
    ASSERT_TRUE(wall && cup && cdown);
    struct half_case {
        std::string_view name;
        const pixels* half;
        int wall_y0; // the wall's row that lies on the half's first row
    };
    // cup is compared from the wall's row 0 and cdown from row 850, so row 10 of cdown must look
    // like row 860 of the wall.
    for (const half_case& c : {half_case{"cup", &*cup, 0}, half_case{"cdown", &*cdown, 850}}) {
        SCOPED_TRACE(std::string(c.name));
        // pixels::at does not check its arguments, so the widths have to agree before the loops
        // read both pictures at the same x.
        ASSERT_EQ(c.half->w, wall->w);
        ASSERT_EQ(c.half->h, 850);
        int worst = 0, worst_x = 0, worst_y = 0;
        for (int y = 0; y < c.half->h; ++y)
            for (int x = 0; x < c.half->w; ++x)
                for (int ch = 0; ch < 4; ++ch) {
                    const int d = std::abs(c.half->at(x, y)[ch] - wall->at(x, y + c.wall_y0)[ch]);
                    if (d > worst) {
                        worst = d;
                        worst_x = x;
                        worst_y = y;
                    }
                }
        // A channel may differ by 4 of 255, which leaves room for rounding when the same shape is
        // rasterised from separate files.
        EXPECT_LE(worst, 4) << "differs from the wall at " << worst_x << "," << worst_y;
    }
}

TEST(sprite_images, floor_tile_ends_match_where_tiles_overlap) {
    const auto floor = load("piso");
    ASSERT_TRUE(floor);
    ASSERT_EQ(floor->w, 300);
    // the next tile starts 294 further right and covers the last 6 columns
    int worst = 0;
    // Columns 0 to 5 are held against columns 294 to 299, the strip where a tile and its neighbour
    // lie on each other; a difference there would show as a seam that repeats along the floor.
    for (int y = 0; y < floor->h; ++y)
        for (int x = 0; x < 6; ++x)
            for (int ch = 0; ch < 4; ++ch)
                worst = std::max(worst, std::abs(floor->at(x, y)[ch] - floor->at(x + 294, y)[ch]));
    EXPECT_LE(worst, 4);
    for (int x = 0; x < floor->w; ++x)
        ASSERT_EQ(floor->alpha(x, 1), 255) << "the floor's top edge has a hole at " << x;
}

// Images the game tints must carry no colour of their own (the tint multiplies
// each channel), and their coloured siblings must be the very same shapes.
TEST(sprite_images, tinted_layers_are_colourless_and_siblings_share_their_shapes) {
    const std::vector<std::pair<std::string_view, std::vector<std::string_view>>> families = {
        {"zupoanim_pele",
         {"zupoanim_pelered", "zupoanim_pelegreen", "zupoanim_peleyellow", "zupoanim_peleblue"}},
        {"tb", {"tb_red", "tb_green", "tb_yellow", "tb_blue"}},
        {"glow", {"glow_red", "glow_green", "glow_yellow", "glow_blue"}},
        {"bigzupo2", {"bigzupo2red", "bigzupo2green", "bigzupo2yellow", "bigzupo2blue"}},
        {"bigzupo4", {"bigzupo4red", "bigzupo4green", "bigzupo4yellow", "bigzupo4blue"}},
    };
    for (const auto& [base_name, siblings] : families) {
        SCOPED_TRACE(std::string(base_name));
        const auto base = load(base_name);
        ASSERT_TRUE(base);
        int chroma = 0, solid = 0, light = 0;
        for (int y = 0; y < base->h; ++y)
            for (int x = 0; x < base->w; ++x) {
                const std::uint8_t* p = base->at(x, y);
                // Faint pixels, alpha 64 or less, are left out of all three measures so that soft
                // edges do not decide them.
                if (p[3] <= 64) continue;
                const int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
                // The spread between the strongest and weakest channel measures colour: grey has
                // 0, (200, 190, 180) has 20 and passes the limit of 32, (255, 200, 200) has 55 and
                // fails.
                chroma = std::max(chroma, hi - lo);
                ++solid;
                light += lo >= 170;
            }
        EXPECT_LE(chroma, 32) << "a tinted layer must be white, greys or the dark outline";
        EXPECT_GT(solid, 0);
        // At least a quarter of the counted pixels must be light, meaning that even their darkest
        // channel reaches 170: with 1000 solid ones, 250. The check on solid matters, since 0
        // light of 0 solid would pass here.
        EXPECT_GE(light * 4, solid) << "mostly dark: the tint would barely show";
        for (std::string_view name : siblings) {
            const auto sibling = load(name);
            ASSERT_TRUE(sibling) << name;
            ASSERT_EQ(sibling->w, base->w);
            ASSERT_EQ(sibling->h, base->h);
            int worst = 0;
            for (int y = 0; y < base->h; ++y)
                for (int x = 0; x < base->w; ++x)
                    worst = std::max(worst, std::abs(base->alpha(x, y) - sibling->alpha(x, y)));
            // Shapes are compared by alpha alone, so a sibling's colours play no part; 2 of 255 is
            // the slack.
            EXPECT_LE(worst, 2) << name << " is not the same shape as " << base_name;
        }
    }
}

} // namespace
} // namespace sky
