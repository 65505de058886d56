/*
 * Replaces the global operator new and delete and wraps SDL's allocator, tallying requests while
 * an alloc_counter has the thread armed. Both routes share one flag and one tally per thread, and
 * still pass each request on to a real allocator. SDL's share is counted only once
 * count_sdl_allocations() has run.
 */
#include "alloc_count.hpp"

#include <cstdlib>
#include <new>

#include <SDL.h>

namespace sky::bench {
namespace {

// Counters on one thread do not nest: a second one zeroes the tally, and its end disarms the
// first.
thread_local bool armed = false;
thread_local alloc_counts counted;

SDL_malloc_func sdl_malloc = nullptr;
SDL_calloc_func sdl_calloc = nullptr;
SDL_realloc_func sdl_realloc = nullptr;
SDL_free_func sdl_free = nullptr;

void note_sdl(std::size_t bytes) {
    if (!armed) return;
    ++counted.sdl;
    counted.sdl_bytes += bytes;
}

void* SDLCALL counting_malloc(std::size_t size) {
    note_sdl(size);
    return sdl_malloc(size);
}
void* SDLCALL counting_calloc(std::size_t n, std::size_t size) {
    note_sdl(n * size);
    return sdl_calloc(n, size);
}
void* SDLCALL counting_realloc(void* p, std::size_t size) {
    // Counts the whole new size, not the growth: 100 bytes grown to 150 adds 150.
    note_sdl(size);
    return sdl_realloc(p, size);
}
void SDLCALL forwarding_free(void* p) {
    sdl_free(p);
}

void* counted_new(std::size_t size) {
    if (armed) {
        ++counted.news;
        counted.new_bytes += size;
    }
    // malloc(0) may return null, which would be mistaken for running out of memory.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

} // namespace

void count_sdl_allocations() {
    // A second pass would save the counting functions as their own targets and recurse forever.
    if (sdl_malloc) return;
    // The old functions stay behind the counting ones, so memory SDL took
    // before goes back the way it came.
    SDL_GetMemoryFunctions(&sdl_malloc, &sdl_calloc, &sdl_realloc, &sdl_free);
    SDL_SetMemoryFunctions(counting_malloc, counting_calloc, counting_realloc, forwarding_free);
}

alloc_counter::alloc_counter() {
    counted = {};
    armed = true;
}

alloc_counter::~alloc_counter() {
    armed = false;
}

alloc_counts alloc_counter::counts() const {
    return counted;
}

} // namespace sky::bench

void* operator new(std::size_t size) {
    return sky::bench::counted_new(size);
}
void* operator new[](std::size_t size) {
    return sky::bench::counted_new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
