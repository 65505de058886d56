#include "platform/sdl/text_cache.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/window/font_sizes.hpp"

namespace sky {

namespace {
// Three seconds unused and a string goes.
constexpr std::int64_t keep_frames = 90;

// Lines follow each other one font size apart, the spacing the title's panels
// are laid out for (the font's own line skip is about 15% larger and made the
// title's clock and match counters overlap the lines above them). Each line
// is white; they are merged by taking the larger opacity, so a descender
// that reaches into the next line is kept.
surface_ptr render_lines(TTF_Font* ttf, const std::string& text, halign h, int advance) {
    std::vector<surface_ptr> lines;
    int width = 0;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end - start);
        surface_ptr s;
        if (!line.empty()) {
            s.reset(TTF_RenderUTF8_Blended(ttf, line.c_str(), SDL_Color{255, 255, 255, 255}));
            if (s) s.reset(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
            if (s) width = std::max(width, s->w);
        }
        lines.push_back(std::move(s));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    if (width == 0) return nullptr; // line breaks only: nothing to see
    const int height = static_cast<int>(lines.size() - 1) * advance + TTF_FontHeight(ttf);
    surface_ptr out(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out) return nullptr;
    SDL_FillRect(out.get(), nullptr, 0x00ffffff);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const SDL_Surface* l = lines[k].get();
        if (!l) continue;
        const int x0 = h == halign::left     ? 0
                       : h == halign::center ? (width - l->w) / 2
                                             : width - l->w;
        const int y0 = static_cast<int>(k) * advance;
        for (int y = 0; y < l->h && y0 + y < height; ++y) {
            const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(l->pixels) +
                                                              y * l->pitch);
            auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) +
                                                  (y0 + y) * out->pitch) +
                        x0;
            for (int x = 0; x < l->w; ++x)
                if ((src[x] >> 24) > (dst[x] >> 24)) dst[x] = src[x] | 0x00ffffff;
        }
    }
    return out;
}
} // namespace

text_cache::text_cache(SDL_Renderer* renderer, std::filesystem::path font_file)
    : renderer_(renderer), font_file_(std::move(font_file)) {}

bool text_cache::check(std::string& error) {
    if (font(font_id::score, 48)) return true;
    error = error_;
    return false;
}

TTF_Font* text_cache::font(font_id f, int pixels) {
    auto& slot = fonts_[{f, pixels}];
    if (!slot) {
        slot.reset(TTF_OpenFont(font_file_.string().c_str(), pixels));
        if (!slot && error_.empty())
            error_ = "cannot open the font " + font_file_.string() + ": " + TTF_GetError();
    }
    return slot.get();
}

text_texture* text_cache::get(std::string_view text, font_id f, halign h, double scale) {
    if (text.empty()) return nullptr;
    const int pixels = font_pixels(f, scale);
    auto key = std::make_tuple(std::string(text), f, pixels, h);
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.last_used = frame_;
        return &it->second;
    }
    TTF_Font* ttf = font(f, pixels);
    if (!ttf) return nullptr;
    surface_ptr surface;
    if (std::get<0>(key).find('\n') == std::string::npos)
        surface.reset(
            TTF_RenderUTF8_Blended(ttf, std::get<0>(key).c_str(), SDL_Color{255, 255, 255, 255}));
    else
        surface = render_lines(ttf, std::get<0>(key), h, pixels);
    if (!surface) return nullptr;
    texture_ptr texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    text_texture& t = texts_[std::move(key)];
    t.texture = std::move(texture);
    t.width = surface->w;
    t.height = surface->h;
    t.last_used = frame_;
    return &t;
}

void text_cache::end_frame() {
    ++frame_;
    std::erase_if(texts_,
                  [this](const auto& kv) { return frame_ - kv.second.last_used > keep_frames; });
}

} // namespace sky
