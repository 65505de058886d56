// Loaded with LD_PRELOAD into the game or the floor, it watches the calls a
// window's frame ends with, so both are timed by the same clock without the
// game knowing. PROBE_MODE:
//   first   print ms from PROBE_T0 (ns, wall clock, taken just before exec)
//           to the first present of a frame that was drawn (cleared first),
//           then exit at once
//   memory  after PROBE_FRAMES drawn frames, print the peak resident KiB
//   resize  after 30 drawn frames resize the window to PROBE_W x PROBE_H,
//           then print the longest gap between presents before and after
//   play    plays PROBE_SCRIPT (the headless input script: FRAME press X Y,
//           FRAME release, FRAME tap X Y, in play-area units) as mouse
//           clicks for PROBE_FRAMES drawn frames, then prints the peak
//           resident KiB and the longest gap between presents after frame 5
#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

struct click {
    long long frame;
    bool down;
    double x, y;
};

// The script's clicks, a tap a press and a release on the next frame.
std::vector<click> read_script(const char* file) {
    std::vector<click> out;
    std::ifstream in(file ? file : "");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        long long frame = 0;
        std::string verb;
        double x = 0, y = 0;
        if (!(ls >> frame >> verb)) continue;
        ls >> x >> y;
        if (verb == "press" || verb == "tap") out.push_back({frame, true, x, y});
        if (verb == "release") out.push_back({frame, false, 0, 0});
        if (verb == "tap") out.push_back({frame + 1, false, 0, 0});
    }
    return out;
}

// Puts the click where the letterboxed play area shows that point.
void push_click(SDL_Window* win, const click& c, double& last_x, double& last_y) {
    int w = 0, h = 0;
    SDL_GetWindowSize(win, &w, &h);
    const double scale = std::min(w / 480.0, h / 800.0);
    if (c.down) {
        last_x = (w - 480 * scale) / 2 + c.x * scale;
        last_y = (h - 800 * scale) / 2 + c.y * scale;
    }
    SDL_Event e{};
    e.type = c.down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(win);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = c.down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<int>(last_x);
    e.button.y = static_cast<int>(last_y);
    SDL_PushEvent(&e);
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
    if (std::strcmp(mode, "play") == 0) {
        static const std::vector<click> script = read_script(std::getenv("PROBE_SCRIPT"));
        static std::size_t next = 0;
        static double x = 0, y = 0;
        static int worst_frame = 0;
        if (drawn > 5 && now - last_ns > worst_after) {
            worst_after = now - last_ns;
            worst_frame = drawn - 1;
        }
        last_ns = now;
        // Frame numbers count from the first drawn frame, 0.
        for (; next < script.size() && script[next].frame <= drawn - 1; ++next)
            push_click(SDL_RenderGetWindow(r), script[next], x, y);
        if (drawn < env_ll("PROBE_FRAMES", 1800)) return;
        std::fprintf(stderr, "probe peak_kib %ld worst_gap_ms %.1f at_frame %d\n", peak_kib(),
                     worst_after / 1e6, worst_frame);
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
