/*
 * Fills the table of SDL_image functions once; the static keeps the outcome, null included, so a
 * failed load is not retried.
 */
#include "platform/sdl/image_library.hpp"

#include "platform/sdl/shared_library.hpp"

namespace sky {

const image_api* image_library() {
    static const image_api* const api =
        open_library<image_api>(SKYZUPO_IMAGE_LIBRARY, [](void* lib, image_api& f) {
            return find_function(lib, "IMG_LoadSizedSVG_RW", f.load_sized_svg) &&
                   find_function(lib, "IMG_SavePNG_RW", f.save_png);
        });
    return api;
}

} // namespace sky
