// Rasterises the desktop icon at one size, for the hicolor theme's PNG
// folders: the same SVG renderer the game draws with, so every size matches
// the scalable icon and the window's own.
//   skyzupo_icon_png SVG SIZE OUT.png    exit 0 when written, 1 with a reason
#include <cstdio>
#include <cstdlib>

#include <SDL.h>
#include <SDL_image.h>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s SVG SIZE OUT.png\n", argv[0]);
        return 2;
    }
    const int size = std::atoi(argv[2]);
    if (size < 1 || size > 4096) {
        std::fprintf(stderr, "%s: size %s is not 1 to 4096\n", argv[0], argv[2]);
        return 2;
    }
    SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
    SDL_Surface* icon = in ? IMG_LoadSizedSVG_RW(in, size, size) : nullptr;
    if (in) SDL_RWclose(in);
    if (!icon || icon->w != size || icon->h != size) {
        std::fprintf(stderr, "%s: cannot draw %s at %d: %s\n", argv[0], argv[1], size,
                     icon ? "wrong size" : SDL_GetError());
        return 1;
    }
    const int saved = IMG_SavePNG(icon, argv[3]);
    SDL_FreeSurface(icon);
    if (saved != 0) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", argv[0], argv[3], SDL_GetError());
        return 1;
    }
    return 0;
}
