#pragma once
// SDL_image, opened by the thread that reads the pictures while the renderer
// is made (shared_library.hpp): with its decoders (TIFF, WebP, JPEG, PNG and
// theirs) it cost a millisecond or two before main().
#include <SDL_image.h>

namespace sky {

// The two functions the game calls.
struct image_api {
    decltype(&IMG_LoadSizedSVG_RW) load_sized_svg;
    decltype(&IMG_SavePNG_RW) save_png;
};

// Loaded on the first call, from any thread, and kept until the program
// ends; nullptr (SDL_GetError() says why) when the library or one of its
// functions is missing.
const image_api* image_library();

} // namespace sky
