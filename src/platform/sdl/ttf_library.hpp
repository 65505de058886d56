#pragma once
// SDL_ttf, opened by the thread that opens the fonts while the renderer is
// made (shared_library.hpp): with FreeType, HarfBuzz and theirs it cost about
// 2 ms before main().
#include <memory>

#include <SDL_ttf.h>

namespace sky {

// The few functions the game calls.
struct ttf_api {
    decltype(&TTF_Init) init;
    decltype(&TTF_Quit) quit;
    decltype(&TTF_OpenFont) open_font;
    decltype(&TTF_CloseFont) close_font;
    decltype(&TTF_SetFontWrappedAlign) set_wrapped_align;
    decltype(&TTF_RenderUTF8_Blended) render_blended;
    decltype(&TTF_RenderUTF8_Blended_Wrapped) render_blended_wrapped;
};

// Loaded on the first call, from any thread, and kept until the program
// ends; nullptr (SDL_GetError() says why) when the library or one of its
// functions is missing.
const ttf_api* ttf();

struct font_deleter {
    void operator()(TTF_Font* f) const { ttf()->close_font(f); }
};
// Only made once ttf() has loaded.
using font_ptr = std::unique_ptr<TTF_Font, font_deleter>;

} // namespace sky
