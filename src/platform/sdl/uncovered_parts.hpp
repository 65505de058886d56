#pragma once
// What of a rectangle other rectangles leave showing: how the draw queue
// finds the draws that later opaque ones hide, wholly or in part.
#include <array>
#include <cstddef>
#include <span>

#include <SDL.h>

namespace sky {

// The parts of a rectangle that none of some covers reach, as rectangles
// that do not overlap. Past `cap` parts it gives up and answers the whole
// rectangle, which only costs drawing what could have been skipped.
class uncovered_parts {
  public:
    static constexpr std::size_t cap = 64;
    // What no rectangle of `covers` nor of `more` reaches; valid until the
    // next call.
    std::span<const SDL_Rect> of(const SDL_Rect& r, std::span<const SDL_Rect> covers,
                                 std::span<const SDL_Rect> more = {});
    // The last answer was the whole rectangle for want of room.
    bool gave_up() const { return whole_; }

  private:
    std::span<const SDL_Rect> fail(const SDL_Rect& r);
    std::array<SDL_Rect, cap> pieces_{};
    std::size_t count_ = 0;
    bool whole_ = false;
};

// True when `r` lies wholly within the union of `covers`. Gives up (false)
// rather than grow without bound on many small covers.
bool covered(const SDL_Rect& r, std::span<const SDL_Rect> covers);

} // namespace sky
