#pragma once
// Text as textures. Each string is rendered once per font and pixel size, in
// white, and tinted when drawn, so a steady HUD costs one texture copy a
// frame. Strings not drawn for a while are let go.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/runtime/canvas.hpp"
#include "platform/sdl/sdl_handles.hpp"

namespace sky {

struct text_texture {
    texture_ptr texture;
    int width = 0, height = 0; // pixels
    std::int64_t last_used = 0;
};

class text_cache {
  public:
    text_cache(SDL_Renderer* renderer, std::filesystem::path font_file);

    // False, with the reason, when the font cannot be opened.
    bool check(std::string& error);
    // The text in `f` at `scale` pixels per unit; lines break at '\n' and are
    // aligned among themselves by `h`. nullptr for an empty text.
    text_texture* get(std::string_view text, font_id f, halign h, double scale);
    // Forgets strings unused for a few seconds (a counting score makes many).
    void end_frame();
    std::size_t size() const { return texts_.size(); }
    const std::string& error() const { return error_; }

  private:
    TTF_Font* font(font_id f, int pixels);

    SDL_Renderer* renderer_;
    std::filesystem::path font_file_;
    std::map<std::pair<font_id, int>, font_ptr> fonts_;
    std::map<std::tuple<std::string, font_id, int, halign>, text_texture> texts_;
    std::int64_t frame_ = 0;
    std::string error_;
};

} // namespace sky
