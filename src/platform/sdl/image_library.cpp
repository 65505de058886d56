#include "platform/sdl/image_library.hpp"

#include "platform/sdl/shared_library.hpp"

namespace sky {

namespace {

const image_api* load() {
    void* lib = SDL_LoadObject(SKYZUPO_IMAGE_LIBRARY);
    if (!lib) return nullptr;
    static image_api api{};
    const bool ok = find_function(lib, "IMG_LoadSizedSVG_RW", api.load_sized_svg) &&
                    find_function(lib, "IMG_SavePNG_RW", api.save_png);
    return ok ? &api : nullptr;
}

} // namespace

const image_api* image_library() {
    static const image_api* const api = load();
    return api;
}

} // namespace sky
