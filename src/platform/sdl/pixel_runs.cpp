/*
 * Packs pixels into runs and literals, and unpacks them piece by piece. The packer measures the
 * repeat at each place and picks the cheaper form; the reader keeps its place between calls, so
 * one run or literal may be spread over several reads.
 */
#include "platform/sdl/pixel_runs.hpp"

#include <algorithm>

namespace sky {

namespace {
constexpr std::uint32_t run_bit = 0x8000'0000u;
// The largest count that fits below the top bit; a longer repeat becomes several runs.
constexpr std::size_t max_count = run_bit - 1;
// Shorter repeats cost more as a run than inside a literal.
constexpr std::size_t min_run = 3;
} // namespace

std::vector<std::uint32_t> pack_runs(std::span<const std::uint32_t> pixels) {
    std::vector<std::uint32_t> out;
    const std::size_t n = pixels.size();
    auto run_length = [&](std::size_t i) {
        std::size_t j = i + 1;
        while (j < n && j - i < max_count && pixels[j] == pixels[i])
            ++j;
        return j - i;
    };
    std::size_t i = 0;
    while (i < n) {
        const std::size_t run = run_length(i);
        if (run >= min_run) {
            out.push_back(run_bit | static_cast<std::uint32_t>(run));
            out.push_back(pixels[i]);
            i += run;
            continue;
        }
        // A literal reaches up to the next run worth its header.
        std::size_t end = i + run;
        // For pixels 1 1 2 3 3 3 the pair and the 2 are gathered as a literal of 3, and the three
        // 3s stop it to become a run.
        while (end < n && end - i < max_count) {
            const std::size_t r = run_length(end);
            if (r >= min_run) break;
            end += r;
        }
        // Adding a pair can step one past max_count, which would spill into the run bit.
        end = std::min(end, i + max_count);
        out.push_back(static_cast<std::uint32_t>(end - i));
        out.insert(out.end(), pixels.begin() + static_cast<std::ptrdiff_t>(i),
                   pixels.begin() + static_cast<std::ptrdiff_t>(end));
        i = end;
    }
    out.shrink_to_fit();
    return out;
}

bool run_reader::read(std::span<std::uint32_t> out) {
    std::size_t done = 0;
    while (done < out.size()) {
        if (left_ == 0) {
            if (at_ >= packed_.size()) {
                std::fill(out.begin() + static_cast<std::ptrdiff_t>(done), out.end(), 0u);
                return false;
            }
            const std::uint32_t header = packed_[at_++];
            run_ = (header & run_bit) != 0;
            left_ = header & ~run_bit;
            continue;
        }
        const std::size_t take = std::min<std::size_t>(left_, out.size() - done);
        const auto to = out.begin() + static_cast<std::ptrdiff_t>(done);
        if (run_) {
            if (at_ >= packed_.size()) {
                // A run without its pixel: the next turn then zeroes the rest and returns false.
                left_ = 0;
                continue;
            }
            std::fill_n(to, take, packed_[at_]);
            // The pixel is passed only once its run is used up, as the next read may need it
            // again.
            if (take == left_) ++at_;
        } else {
            const std::size_t have = std::min(take, packed_.size() - at_);
            std::copy_n(packed_.begin() + static_cast<std::ptrdiff_t>(at_), have, to);
            at_ += have;
            if (have < take) {
                left_ = 0;
                done += have;
                continue;
            }
        }
        left_ -= static_cast<std::uint32_t>(take);
        done += take;
    }
    return true;
}

} // namespace sky
