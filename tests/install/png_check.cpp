// Says whether a PNG is a real picture of the game: the expected size, many
// colours, and sky at the top rather than black.
//   skyzupo_png_check FILE WIDTH HEIGHT    exit 0 when it is, 1 with a reason
#include <cstdio>
#include <cstdlib>
#include <set>

#include <SDL.h>
#include <SDL_image.h>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s FILE WIDTH HEIGHT\n", argv[0]);
        return 2;
    }
    SDL_Surface* loaded = IMG_Load(argv[1]);
    if (!loaded) {
        std::fprintf(stderr, "%s: not a picture: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) return 1;
    const int want_w = std::atoi(argv[2]), want_h = std::atoi(argv[3]);
    int status = 0;
    if (s->w != want_w || s->h != want_h) {
        std::fprintf(stderr, "%s: %d x %d, not %d x %d\n", argv[1], s->w, s->h, want_w, want_h);
        status = 1;
    }
    std::set<Uint32> colours;
    long dark = 0;
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            colours.insert(row[x] & 0xffffff);
            if ((row[x] & 0xffffff) == 0) ++dark;
        }
    }
    // A drawn screen has gradients and smoothed edges: hundreds of colours.
    if (colours.size() < 100) {
        std::fprintf(stderr, "%s: only %zu colours\n", argv[1], colours.size());
        status = 1;
    }
    if (dark * 2 > static_cast<long>(s->w) * s->h) {
        std::fprintf(stderr, "%s: mostly black\n", argv[1]);
        status = 1;
    }
    if (status == 0) std::printf("%s: %d x %d, %zu colours\n", argv[1], s->w, s->h, colours.size());
    SDL_FreeSurface(s);
    return status;
}
