// The floor of a windowed start: SDL's video, a window and a renderer as the
// game makes them, then cleared frames presented at 30 a second, nothing else.
// With "scene", each frame draws instead what the frame bench's floor draws
// (one full-screen opaque picture and 30 small blended quads), composed on a
// target texture the size of the window and copied to it, as the game
// composes its frames: the driver's own cost of a first drawn frame (making
// the textures, its first textured draws) without any of the game's work.
// Each frame polls SDL's events first, as the game's does.
// Usage: startup_floor WIDTH HEIGHT [scene]
#include <SDL.h>

#include "../floor_scene.hpp"

#include <cstdlib>
#include <cstring>
#include <optional>

int main(int argc, char** argv) {
    const int w = argc > 2 ? std::atoi(argv[1]) : 480;
    const int h = argc > 2 ? std::atoi(argv[2]) : 800;
    const bool scene = argc > 3 && std::strcmp(argv[3], "scene") == 0;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* win = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                                       h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!win) return 1;
    SDL_Renderer* r =
        SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!r) r = SDL_CreateRenderer(win, -1, 0);
    if (!r) return 1;
    int pw = w, ph = h;
    SDL_GetRendererOutputSize(r, &pw, &ph);
    std::optional<floor_scene::pictures> pictures;
    SDL_Texture* target = nullptr;
    if (scene) {
        pictures.emplace(r, pw, ph);
        target = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, pw, ph);
        if (!pictures->made() || !target) return 1;
    }
    // Frames are due every 33.3 ms from the first, as the game's are. The
    // probe ends the program; FLOOR_FRAMES (300) only stops a run without it.
    const char* bound = std::getenv("FLOOR_FRAMES");
    const int frames = bound ? std::atoi(bound) : 300;
    const Uint64 start = SDL_GetTicks64();
    for (int frame = 0; frame < frames; ++frame) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) frame = frames;
        if (scene) {
            SDL_SetRenderTarget(r, target);
            pictures->draw(r, frame);
            SDL_SetRenderTarget(r, nullptr);
        }
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        if (scene) SDL_RenderCopy(r, target, nullptr, nullptr);
        SDL_RenderPresent(r);
        const Uint64 due = start + static_cast<Uint64>(frame + 1) * 1000 / 30;
        const Uint64 now = SDL_GetTicks64();
        if (due > now) SDL_Delay(static_cast<Uint32>(due - now));
    }
    if (target) SDL_DestroyTexture(target);
    pictures.reset();
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(win);
    SDL_Quit();
    return 0;
}
