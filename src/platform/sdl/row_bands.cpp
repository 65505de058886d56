#include "platform/sdl/row_bands.hpp"

#include <algorithm>
#include <cstddef>

namespace sky {

namespace {

// Narrower runs, or shorter bands, would cost more in separate copies than
// they save.
constexpr int min_run = 16;
constexpr int min_rows = 4;
// More bands than this and the picture is copied in one go.
constexpr std::size_t max_bands = 64;

struct row_kind {
    bool clear = true;
    int left = 0, right = 0; // the longest run of opaque pixels
};

row_kind kind_of(std::span<const std::uint32_t> row) {
    row_kind k;
    int start = -1;
    const int n = static_cast<int>(row.size());
    for (int x = 0; x <= n; ++x) {
        const std::uint32_t a = x < n ? row[static_cast<std::size_t>(x)] >> 24 : 0;
        if (a != 0) k.clear = false;
        if (a == 0xff) {
            if (start < 0) start = x;
        } else if (start >= 0) {
            if (x - start > k.right - k.left) {
                k.left = start;
                k.right = x;
            }
            start = -1;
        }
    }
    return k;
}

bool solid(const row_band& b) {
    return b.right - b.left >= min_run;
}

} // namespace

std::vector<row_band> find_row_bands(std::span<const std::uint32_t> pixels, int width, int height,
                                     int min_saved) {
    if (width <= 0 || height <= 0 ||
        pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return {};
    std::vector<row_band> bands;
    int first_run = 0; // the width of the run of the band's first row
    for (int y = 0; y < height; ++y) {
        const row_kind k =
            kind_of(pixels.subspan(static_cast<std::size_t>(y) * static_cast<std::size_t>(width),
                                   static_cast<std::size_t>(width)));
        if (!bands.empty()) {
            row_band& b = bands.back();
            if (b.clear && k.clear) {
                b.bottom = y + 1;
                continue;
            }
            // A band keeps its run while the rows below still share most of
            // its first row's.
            const int left = std::max(b.left, k.left), right = std::min(b.right, k.right);
            if (!b.clear && !k.clear && solid(b) && right - left >= min_run &&
                (right - left) * 8 >= first_run * 7) {
                b.left = left;
                b.right = right;
                b.bottom = y + 1;
                continue;
            }
            if (!b.clear && !solid(b) && !k.clear && k.right - k.left < min_run) {
                b.bottom = y + 1;
                continue;
            }
        }
        row_band b{y, y + 1, k.left, k.right, k.clear};
        if (b.clear || b.right - b.left < min_run) b.left = b.right = 0;
        first_run = b.right - b.left;
        bands.push_back(b);
    }
    // Bands too short to be worth their own copies are blended with their
    // neighbours.
    std::vector<row_band> merged;
    for (row_band b : bands) {
        if (b.bottom - b.top < min_rows) {
            b.clear = false;
            b.left = b.right = 0;
        }
        if (!merged.empty()) {
            row_band& last = merged.back();
            const bool mixed = !b.clear && !solid(b), last_mixed = !last.clear && !solid(last);
            if (mixed && last_mixed) {
                last.bottom = b.bottom;
                continue;
            }
        }
        merged.push_back(b);
    }
    long long saved = 0;
    for (const row_band& b : merged)
        saved += static_cast<long long>(b.bottom - b.top) * (b.clear ? width : b.right - b.left);
    const long long all = static_cast<long long>(width) * height;
    const bool all_opaque = merged.size() == 1 && merged[0].left == 0 && merged[0].right == width;
    if (saved < min_saved || saved * 4 < all || all_opaque || merged.size() > max_bands) return {};
    return merged;
}

} // namespace sky
