// Loaded with LD_PRELOAD into the game or the floor, it watches the calls a
// window's frame ends with, so both are timed by the same clock without the
// game knowing. PROBE_MODE:
//   first   print ms from PROBE_T0 (ns, wall clock, taken just before exec)
//           to the first present of a frame that was drawn (cleared first),
//           then exit at once
//   memory  after PROBE_FRAMES drawn frames, print the peak resident KiB
//   resize  after 30 drawn frames resize the window to PROBE_W x PROBE_H,
//           then print the longest gap between presents before and after
#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

long long wall_ns() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return t.tv_sec * 1'000'000'000LL + t.tv_nsec;
}

long long env_ll(const char* name, long long fallback) {
    const char* v = std::getenv(name);
    return v ? std::atoll(v) : fallback;
}

long peak_kib() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    long kib = -1;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmHWM:", 6) == 0) kib = std::atol(line + 6);
    std::fclose(f);
    return kib;
}

bool cleared = false;
int drawn = 0;
long long last_ns = 0, worst_before = 0, worst_after = 0;

} // namespace

extern "C" int SDL_RenderClear(SDL_Renderer* r) {
    static auto real =
        reinterpret_cast<int (*)(SDL_Renderer*)>(dlsym(RTLD_NEXT, "SDL_RenderClear"));
    cleared = true;
    return real(r);
}

extern "C" void SDL_RenderPresent(SDL_Renderer* r) {
    static auto real =
        reinterpret_cast<void (*)(SDL_Renderer*)>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    real(r);
    // A present with nothing drawn (an expose before the first frame) is not a frame.
    if (!cleared) return;
    cleared = false;
    ++drawn;
    const char* mode_env = std::getenv("PROBE_MODE");
    const char* mode = mode_env ? mode_env : "first";
    const long long now = wall_ns();
    if (std::strcmp(mode, "first") == 0) {
        std::fprintf(stderr, "probe first_frame_ms %.1f\n", (now - env_ll("PROBE_T0", now)) / 1e6);
        _exit(0);
    }
    if (std::strcmp(mode, "memory") == 0) {
        if (drawn < env_ll("PROBE_FRAMES", 30)) return;
        std::fprintf(stderr, "probe peak_kib %ld\n", peak_kib());
        _exit(0);
    }
    // resize: frames 5..30 are the steady slot, 31..90 follow the resize.
    if (drawn > 5 && drawn <= 30) worst_before = std::max(worst_before, now - last_ns);
    if (drawn > 30) worst_after = std::max(worst_after, now - last_ns);
    last_ns = now;
    if (drawn == 30)
        SDL_SetWindowSize(SDL_RenderGetWindow(r), static_cast<int>(env_ll("PROBE_W", 1080)),
                          static_cast<int>(env_ll("PROBE_H", 1800)));
    if (drawn == 90) {
        std::fprintf(stderr, "probe worst_gap_ms before %.1f after %.1f\n", worst_before / 1e6,
                     worst_after / 1e6);
        _exit(0);
    }
}
