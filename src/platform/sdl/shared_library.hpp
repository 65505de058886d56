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

// Opens `file` and fills one table of its functions with `fill(library,
// table)`, true when every function was found. The table, or nullptr (SDL
// says why) when the library or one of its functions is missing. Called
// once per table; the library is never closed: fonts, sounds and the
// mixer's threads may outlive any owner of ours as the program ends.
template <class Api, class Fill> const Api* open_library(const char* file, Fill fill) {
    void* library = SDL_LoadObject(file);
    if (!library) return nullptr;
    static Api api{};
    return fill(library, api) ? &api : nullptr;
}

} // namespace sky
