#pragma once
// Text as textures. Each string is rendered once per font and pixel size, in
// white, and tinted when drawn, so a steady HUD costs one texture copy a
// frame. Strings not drawn for a while are let go.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory_resource>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/runtime/canvas.hpp"
#include "platform/sdl/sdl_handles.hpp"
#include "platform/sdl/ttf_library.hpp"

namespace sky {

struct text_texture {
    texture_ptr texture;
    int width = 0, height = 0; // pixels
    std::int64_t last_used = 0;
    std::uint64_t serial = 0; // no two texts made share one
};

class text_cache {
  public:
    // The renderer may come later (use_renderer), but before the first get().
    text_cache(SDL_Renderer* renderer, std::filesystem::path font_file);
    void use_renderer(SDL_Renderer* renderer) { renderer_ = renderer; }

    // False, with the reason, when the font cannot be opened.
    bool check(std::string& error);
    // Opens every font at the size `scale` gives it and renders the
    // printable ASCII in each once, so the first frame's texts find the
    // faces read and their glyphs drawn. It needs no renderer: a thread may
    // run it while the renderer is made, when nothing else uses the cache.
    void prepare(double scale);
    // The text in `f` at `scale` pixels per unit; lines break at '\n' and are
    // aligned among themselves by `h`. nullptr for an empty text. A text
    // drawn both tinted and white (a shadow) gets a texture for each: SDL's
    // software renderer allocates each time a texture's tint comes or goes.
    text_texture* get(std::string_view text, font_id f, halign h, double scale,
                      bool tinted = false);
    // Forgets strings unused for a few seconds (a counting score makes many).
    void end_frame();
    std::size_t size() const { return texts_.size(); }
    const std::string& error() const { return error_; }

  private:
    TTF_Font* font(font_id f, int pixels);

    SDL_Renderer* renderer_;
    std::filesystem::path font_file_;
    std::map<std::pair<font_id, int>, font_ptr> fonts_;
    // Stored with its own string, looked up by a view of the caller's, so a
    // text drawn again costs no allocation.
    struct key_view {
        std::string_view text;
        font_id font;
        int pixels;
        halign h;
        bool tinted;
        auto tie() const { return std::tie(text, font, pixels, h, tinted); }
    };
    struct key {
        std::string text;
        font_id font;
        int pixels;
        halign h;
        bool tinted;
        key_view view() const { return {text, font, pixels, h, tinted}; }
    };
    struct key_order {
        using is_transparent = void;
        static key_view v(const key& k) { return k.view(); }
        static key_view v(const key_view& k) { return k; }
        template <class A, class B> bool operator()(const A& a, const B& b) const {
            return v(a).tie() < v(b).tie();
        }
    };
    // A counting score makes and forgets a text or two in many frames; their
    // map nodes come back to this pool and are reused, so none of them
    // reaches the heap once the first few exist.
    std::pmr::unsynchronized_pool_resource nodes_;
    std::pmr::map<key, text_texture, key_order> texts_{&nodes_};
    std::int64_t frame_ = 0;
    std::uint64_t made_ = 0;
    std::string error_;
    // The last text rendered, kept to the end of its frame: a shadow and
    // the text over it are one picture in two textures, rendered once.
    struct rendered {
        std::string text;
        font_id font{};
        int pixels = 0;
        halign h{};
        surface_ptr surface;
    };
    rendered last_;
};

} // namespace sky
