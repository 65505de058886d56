#pragma once
// Counts heap allocations made on this thread while armed: ours through
// operator new, and SDL's through its own allocator. A benchmark arms it
// around the frames it measures.
#include <cstddef>

namespace sky::bench {

struct alloc_counts {
    std::size_t news = 0, new_bytes = 0; // operator new
    std::size_t sdl = 0, sdl_bytes = 0;  // SDL_malloc, SDL_calloc, SDL_realloc
};

// Routes SDL's allocations through the counter; call before SDL starts.
void count_sdl_allocations();

class alloc_counter {
  public:
    alloc_counter();  // arms counting on this thread
    ~alloc_counter(); // disarms it
    alloc_counter(const alloc_counter&) = delete;
    alloc_counter& operator=(const alloc_counter&) = delete;
    alloc_counts counts() const;
};

} // namespace sky::bench
