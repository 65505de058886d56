#include "platform/sdl/ttf_library.hpp"

#include "platform/sdl/shared_library.hpp"

namespace sky {

namespace {

const ttf_api* load() {
    // Never unloaded: fonts may be closed as the program ends.
    void* lib = SDL_LoadObject(SKYZUPO_TTF_LIBRARY);
    if (!lib) return nullptr;
    static ttf_api api{};
    const bool ok =
        find_function(lib, "TTF_Init", api.init) && find_function(lib, "TTF_Quit", api.quit) &&
        find_function(lib, "TTF_OpenFont", api.open_font) &&
        find_function(lib, "TTF_CloseFont", api.close_font) &&
        find_function(lib, "TTF_SetFontWrappedAlign", api.set_wrapped_align) &&
        find_function(lib, "TTF_RenderUTF8_Blended", api.render_blended) &&
        find_function(lib, "TTF_RenderUTF8_Blended_Wrapped", api.render_blended_wrapped);
    return ok ? &api : nullptr;
}

} // namespace

const ttf_api* ttf() {
    static const ttf_api* const api = load();
    return api;
}

} // namespace sky
