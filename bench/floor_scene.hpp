#pragma once
// The floor's scene of a drawn frame, the least a frame of play must draw:
// one full-screen opaque picture and 30 small blended quads that move a
// little each frame. The frame bench times it beside the game's frames; the
// start-up floor draws it to time the driver's own first drawn frame.
#include <SDL.h>

#include <cstddef>
#include <vector>

namespace floor_scene {

// A static texture of one colour, blended as asked; nullptr if none is made.
inline SDL_Texture* filled(SDL_Renderer* r, int w, int h, Uint32 argb, SDL_BlendMode mode) {
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    const std::vector<Uint32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h),
                                     argb);
    SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
    SDL_SetTextureBlendMode(t, mode);
    return t;
}

// The scene's two pictures for a surface of w x h pixels.
struct pictures {
    SDL_Texture* back = nullptr;
    SDL_Texture* small = nullptr;
    int width = 0, height = 0, quad = 0;

    pictures(SDL_Renderer* r, int w, int h) : width(w), height(h), quad(w * 64 / 480) {
        back = filled(r, w, h, 0xff6080a0, SDL_BLENDMODE_NONE);
        small = filled(r, quad, quad, 0x80ffc040, SDL_BLENDMODE_BLEND);
    }
    ~pictures() {
        if (small) SDL_DestroyTexture(small);
        if (back) SDL_DestroyTexture(back);
    }
    pictures(const pictures&) = delete;
    pictures& operator=(const pictures&) = delete;
    bool made() const { return back && small; }

    // The scene as frame `frame` draws it, on the renderer's target.
    void draw(SDL_Renderer* r, int frame) const {
        SDL_RenderCopy(r, back, nullptr, nullptr);
        for (int i = 0; i < 30; ++i) {
            const SDL_Rect dst{(i * 97 + frame * 3) % (width - quad), (i * 53) % (height - quad),
                               quad, quad};
            SDL_RenderCopy(r, small, nullptr, &dst);
        }
    }
};

} // namespace floor_scene
