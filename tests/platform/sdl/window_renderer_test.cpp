// Which GL drivers count as software rasterisers, so that a window takes
// SDL's software renderer on them and keeps GL on a real GPU.
#include <gtest/gtest.h>

#include <string_view>

#include "platform/sdl/window_renderer.hpp"

namespace sky {
namespace {

TEST(window_renderer, only_mesas_software_rasterisers_count_as_software) {
    struct case_ {
        std::string_view gl_renderer;
        bool software;
    };
    // Renderer strings as the drivers give them.
    constexpr case_ cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Gallium 0.4 on SWRAST", true},
        {"Software Rasterizer", true},
        {"LLVMPIPE (LLVM 11.0.1, 128 bits)", true},
        // A GPU driver built with LLVM names it too, but is no rasteriser.
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"virgl", false},
        // Not GL at all, or no string to read.
        {"", false},
    };
    for (const case_& c : cases)
        EXPECT_EQ(is_software_rasteriser(c.gl_renderer), c.software) << c.gl_renderer;
}

} // namespace
} // namespace sky
