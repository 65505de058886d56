#pragma once
// A known scene for the SDL backend: flat-coloured test images in a folder of
// their own, an offscreen platform at a chosen size, and the colour of a
// pixel of the composed frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "platform/runtime/world.hpp"
#include "platform/sdl/sdl_platform.hpp"

namespace sky::test {

// Frames side by side, each a flat square of one colour; "arrow" is red on
// its left half and blue on its right, so a turn or a mirror shows.
inline constexpr sprite_info sdl_sprites[] = {
    {"red_block", 40, 40, 20, 20, 1, 0, {}, false},
    {"white_block", 40, 40, 20, 20, 1, 0, {}, false},
    {"two_frames", 20, 20, 10, 10, 2, 0, {}, false},
    {"arrow", 40, 20, 0, 10, 1, 0, {}, false},
    {"green_tile", 40, 100, 0, 0, 1, 0, {}, false},
};

// Test kinds that show their own image at their place: the default draw.
struct block final : entity {
    static constexpr std::string_view kind_name = "block";
    static constexpr std::string_view image_name = "red_block";
};
struct arrow_kind final : entity {
    static constexpr std::string_view kind_name = "arrow_kind";
    static constexpr std::string_view image_name = "arrow";
};

inline void write_file(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

inline std::filesystem::path make_test_assets(const std::string& folder) {
    // One folder per process: CTest runs tests side by side.
    const auto dir =
        std::filesystem::temp_directory_path() / (folder + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "images");
    const std::string head = "<svg xmlns=\"http://www.w3.org/2000/svg\" ";
    write_file(dir / "images/red_block.svg",
               head + "width=\"40\" height=\"40\" viewBox=\"0 0 40 40\"><rect width=\"40\" "
                      "height=\"40\" fill=\"#ff0000\"/></svg>");
    write_file(dir / "images/white_block.svg",
               head + "width=\"40\" height=\"40\" viewBox=\"0 0 40 40\"><rect width=\"40\" "
                      "height=\"40\" fill=\"#ffffff\"/></svg>");
    write_file(dir / "images/two_frames.svg",
               head + "width=\"40\" height=\"20\" viewBox=\"0 0 40 20\"><rect width=\"20\" "
                      "height=\"20\" fill=\"#00ff00\"/>"
                      "<rect x=\"20\" width=\"20\" height=\"20\" fill=\"#0000ff\"/></svg>");
    write_file(dir / "images/arrow.svg",
               head + "width=\"40\" height=\"20\" viewBox=\"0 0 40 20\"><rect width=\"20\" "
                      "height=\"20\" fill=\"#ff0000\"/>"
                      "<rect x=\"20\" width=\"20\" height=\"20\" fill=\"#0000ff\"/></svg>");
    write_file(dir / "images/green_tile.svg",
               head + "width=\"40\" height=\"100\" viewBox=\"0 0 40 100\"><rect width=\"40\" "
                      "height=\"100\" fill=\"#00c000\"/></svg>");
    return dir;
}

inline std::unique_ptr<sdl_platform> open_offscreen(int width, int height,
                                                    const std::filesystem::path& assets,
                                                    bool banner_area = false) {
    sdl_options o;
    o.headless_offscreen = true;
    o.width = width;
    o.height = height;
    o.mute = true;
    o.assets = assets;
    o.show_banner_area = banner_area;
    std::string error;
    auto p = sdl_platform::open(o, error);
    EXPECT_TRUE(p) << error;
    return p;
}

// The colour of a pixel of the composed frame.
inline rgb pixel_at(sdl_platform& p, int x, int y) {
    const SDL_Rect r{x, y, 1, 1};
    Uint32 v = 0;
    EXPECT_EQ(SDL_RenderReadPixels(p.renderer(), &r, SDL_PIXELFORMAT_ARGB8888, &v, 4), 0)
        << SDL_GetError();
    return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v)};
}

// Colours match within a little, for the edges' smoothing.
inline bool near(rgb a, rgb b, int tolerance = 12) {
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(a.r, b.r) <= tolerance && d(a.g, b.g) <= tolerance && d(a.b, b.b) <= tolerance;
}

inline std::string show(rgb c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

} // namespace sky::test
