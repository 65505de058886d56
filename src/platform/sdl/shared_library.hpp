#pragma once
// Libraries the game opens when it first needs them rather than at exec:
// each brings libraries of its own, and loading them before main() would
// hold up every start by milliseconds on the way to the first frame.
#include <SDL_loadso.h>

namespace sky {

// Looks `name` up in an opened library; false when it is not there.
template <class F> bool find_function(void* library, const char* name, F& out) {
    out = reinterpret_cast<F>(SDL_LoadFunction(library, name));
    return out != nullptr;
}

} // namespace sky
