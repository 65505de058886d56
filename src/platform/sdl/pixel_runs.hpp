#pragma once
// Rasterised pictures kept packed: runs of one pixel value stored once. Our
// flat drawings pack 10 to 20 times smaller (a backdrop's rows are mostly
// one colour, an invisible body is one run), so every picture can stay in
// memory while only the ones on screen are textures; unpacking runs at the
// speed of a copy, so a texture is made again within a frame.
//
// Layout: a header word, then its pixels. A header with the top bit set is a
// run: its low 31 bits count copies of the one pixel after it. Otherwise it
// counts the literal pixels after it.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace sky {

std::vector<std::uint32_t> pack_runs(std::span<const std::uint32_t> pixels);

// Reads packed pixels out in pieces of any size, in order.
class run_reader {
  public:
    explicit run_reader(std::span<const std::uint32_t> packed) : packed_(packed) {}
    // Fills `out` with the next out.size() pixels; false, with the rest of
    // `out` zero, when the packed pixels end before it is full.
    bool read(std::span<std::uint32_t> out);

  private:
    std::span<const std::uint32_t> packed_;
    std::size_t at_ = 0;     // next word of packed_
    std::uint32_t left_ = 0; // pixels left in the current run or literal
    bool run_ = false;
};

} // namespace sky
