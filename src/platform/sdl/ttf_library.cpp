/*
 * Resolves the SDL_ttf functions by name into one table that its callers share.
 */
#include "platform/sdl/ttf_library.hpp"

#include "platform/sdl/shared_library.hpp"

namespace sky {

const ttf_api* ttf() {
    // The initialiser of a local static runs once, with other threads waiting for it; a nullptr is
    // kept as well, so a failed load is not tried again.
    static const ttf_api* const api =
        open_library<ttf_api>(SKYZUPO_TTF_LIBRARY, [](void* lib, ttf_api& f) {
            return find_function(lib, "TTF_Init", f.init) &&
                   find_function(lib, "TTF_Quit", f.quit) &&
                   find_function(lib, "TTF_OpenFont", f.open_font) &&
                   find_function(lib, "TTF_CloseFont", f.close_font) &&
                   find_function(lib, "TTF_SetFontWrappedAlign", f.set_wrapped_align) &&
                   find_function(lib, "TTF_RenderUTF8_Blended", f.render_blended) &&
                   find_function(lib, "TTF_RenderUTF8_Blended_Wrapped", f.render_blended_wrapped);
        });
    return api;
}

} // namespace sky
