/*
 * Makes strings into white textures in three steps: a face opened per font and pixel size, a
 * surface rendered with it, a texture uploaded from the surface. get() looks in the map first and
 * takes the steps only on a miss, stamping what it returns with the frame counter. end_frame()
 * advances that counter and judges age by it, so age is counted in calls, not in time.
 */
#include "platform/sdl/text_cache.hpp"

#include "platform/window/font_sizes.hpp"

namespace sky {

namespace {
// Three seconds unused and a string goes.
constexpr std::int64_t keep_frames = 90;
} // namespace

text_cache::text_cache(SDL_Renderer* renderer, std::filesystem::path font_file)
    : renderer_(renderer), font_file_(std::move(font_file)) {}

bool text_cache::check(std::string& error) {
    if (font(font_id::score, 48)) return true;
    error = error_;
    return false;
}

void text_cache::prepare(double scale) {
    std::string ascii;
    for (char c = ' '; c <= '~'; ++c)
        ascii += c;
    for (const font_id f :
         {font_id::score, font_id::recorde, font_id::xp, font_id::pvp, font_id::mira}) {
        // The surface is freed at once; the glyphs the face has cached are what stays.
        if (TTF_Font* face = font(f, font_pixels(f, scale)))
            surface_ptr(ttf()->render_blended(face, ascii.c_str(), SDL_Color{255, 255, 255, 255}));
    }
}

TTF_Font* text_cache::font(font_id f, int pixels) {
    // A failed open leaves the slot empty, so the next call tries again; error_ keeps the first
    // reason.
    auto& slot = fonts_[{f, pixels}];
    if (!slot) {
        if (!ttf()) {
            if (error_.empty()) error_ = std::string("cannot load SDL_ttf: ") + SDL_GetError();
            return nullptr;
        }
        slot.reset(ttf()->open_font(font_file_.string().c_str(), pixels));
        if (!slot && error_.empty())
            error_ = "cannot open the font " + font_file_.string() + ": " + TTF_GetError();
    }
    return slot.get();
}

text_texture* text_cache::get(std::string_view text, font_id f, halign h, double scale,
                              bool tinted) {
    if (text.empty()) return nullptr;
    const int pixels = font_pixels(f, scale);
    // Looked up by a view of the caller's text: a text drawn again costs no
    // allocation.
    if (auto it = texts_.find(key_view{text, f, pixels, h, tinted}); it != texts_.end()) {
        it->second.last_used = frame_;
        return &it->second;
    }
    TTF_Font* face = font(f, pixels);
    if (!face) return nullptr;
    // Alignment is a setting of the face, which texts of every halign share, so it is set anew on
    // each miss.
    ttf()->set_wrapped_align(face, h == halign::left     ? TTF_WRAPPED_ALIGN_LEFT
                                   : h == halign::center ? TTF_WRAPPED_ALIGN_CENTER
                                                         : TTF_WRAPPED_ALIGN_RIGHT);
    std::string owned(text);
    if (!last_.surface || last_.text != text || last_.font != f || last_.pixels != pixels ||
        last_.h != h) {
        // A wrap length of 0 breaks lines at '\n' only.
        last_.surface.reset(
            ttf()->render_blended_wrapped(face, owned.c_str(), SDL_Color{255, 255, 255, 255}, 0));
        last_.text = text;
        last_.font = f;
        last_.pixels = pixels;
        last_.h = h;
    }
    SDL_Surface* surface = last_.surface.get();
    if (!surface) return nullptr; // e.g. a text of line breaks only: nothing to see
    texture_ptr texture(SDL_CreateTextureFromSurface(renderer_, surface));
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    // Inserted only once the texture exists, so a failure leaves no entry. Map nodes do not move,
    // so the pointer returned holds until end_frame() erases the entry.
    text_texture& t = texts_[key{std::move(owned), f, pixels, h, tinted}];
    t.texture = std::move(texture);
    t.width = surface->w;
    t.height = surface->h;
    t.last_used = frame_;
    t.serial = ++made_;
    return &t;
}

void text_cache::end_frame() {
    ++frame_;
    last_.surface.reset();
    // A text last drawn in frame 10 is kept at 100, where the difference is 90, and goes at 101.
    std::erase_if(texts_,
                  [this](const auto& kv) { return frame_ - kv.second.last_used > keep_frames; });
}

} // namespace sky
