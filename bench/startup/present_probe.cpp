// Loaded with LD_PRELOAD into the game or the floor, it watches the calls a
// window's frame ends with, so both are timed by the same clock without the
// game knowing. PROBE_MODE:
//   first   print ms from PROBE_T0 (ns, wall clock, taken just before exec)
//           to the first present of a frame that was drawn (cleared first),
//           then exit at once
//   memory  after PROBE_FRAMES drawn frames, print the peak resident KiB
//   resize  after 30 drawn frames resize the window to PROBE_W x PROBE_H,
//           then print the longest gap between presents before and after
//   cpu     after PROBE_SKIP drawn frames (30), counts PROBE_FRAMES more
//           and prints the process's CPU time over them as a share of one
//           core and the frame slots missed (a gap between presents of n
//           slots misses n - 1); with PROBE_SCRIPT it plays it as `play`
//   tap     from frame 30, taps the window from a thread of its own at
//           random moments, 270 to 330 ms apart (a press, a release 40 ms
//           later; the first at PROBE_START_X/Y, the rest at PROBE_X/Y, in
//           play-area units), PROBE_TAPS times; for each, the ms from the
//           press's SDL timestamp (set as it is pushed) to the end of the
//           first present after the frame that polled it, both on SDL's
//           clock; prints the median, the 99th percentile, the largest, and
//           how many took more than one and more than two slots
//   play    plays PROBE_SCRIPT (the headless input script: FRAME press X Y,
//           FRAME release, FRAME tap X Y, in play-area units) as mouse
//           clicks for PROBE_FRAMES drawn frames, then prints the peak
//           resident KiB and the longest gap between presents after frame 5
#include <SDL.h>
#include <dlfcn.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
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

double cpu_seconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

constexpr double slot_ns = 1e9 / 30;

// Slots a gap between presents missed.
long long missed_slots(long long gap_ns) {
    return std::max(0LL, std::llround(static_cast<double>(gap_ns) / slot_ns) - 1);
}

// The taps' times, shared by the thread that pushes them and the frame's.
struct tap_log {
    std::mutex lock;
    std::vector<Uint32> polled;   // timestamps of presses polled since the last present
    std::vector<double> waits_ms; // each press to the present that showed its frame
    bool done = false;
};
tap_log taps;

void push_button(SDL_Window* win, bool down, double x, double y) {
    int w = 0, h = 0;
    SDL_GetWindowSize(win, &w, &h);
    const double scale = std::min(w / 480.0, h / 800.0);
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(win);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<int>((w - 480 * scale) / 2 + x * scale);
    e.button.y = static_cast<int>((h - 800 * scale) / 2 + y * scale);
    SDL_PushEvent(&e); // stamps it with SDL_GetTicks() now
}

void tapper(SDL_Window* win) {
    std::mt19937 random(static_cast<unsigned>(env_ll("PROBE_SEED", 1)));
    std::uniform_int_distribution<int> apart(270, 330);
    const long long count = env_ll("PROBE_TAPS", 60);
    for (long long i = 0; i < count; ++i) {
        const bool first = i == 0;
        const double x = static_cast<double>(env_ll(first ? "PROBE_START_X" : "PROBE_X", 240));
        const double y = static_cast<double>(env_ll(first ? "PROBE_START_Y" : "PROBE_Y", 300));
        push_button(win, true, x, y);
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        push_button(win, false, x, y);
        std::this_thread::sleep_for(std::chrono::milliseconds(apart(random) - 40));
    }
    // The last tap's present comes within a few slots.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    std::lock_guard<std::mutex> hold(taps.lock);
    taps.done = true;
}

void print_taps() {
    std::vector<double> w = taps.waits_ms;
    std::sort(w.begin(), w.end());
    if (w.empty()) {
        std::fprintf(stderr, "probe tap_ms none\n");
        return;
    }
    const auto over = [&](double ms) {
        return std::count_if(w.begin(), w.end(), [&](double v) { return v > ms; });
    };
    std::fprintf(stderr,
                 "probe tap_ms median %.1f p99 %.1f max %.1f over_one_slot %ld over_two_slots %ld "
                 "taps %zu\n",
                 w[w.size() / 2], w[std::min(w.size() - 1, w.size() * 99 / 100)], w.back(),
                 static_cast<long>(over(1000.0 / 30)), static_cast<long>(over(2000.0 / 30)),
                 w.size());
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

// Any drawing makes the next present a drawn frame's: the game's canvas
// leaves out a clear that its backdrop hides.
extern "C" int SDL_RenderCopy(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* s,
                              const SDL_Rect* d) {
    static auto real =
        reinterpret_cast<int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_Rect*)>(
            dlsym(RTLD_NEXT, "SDL_RenderCopy"));
    cleared = true;
    return real(r, t, s, d);
}

extern "C" int SDL_RenderCopyF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* s,
                               const SDL_FRect* d) {
    static auto real =
        reinterpret_cast<int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*)>(
            dlsym(RTLD_NEXT, "SDL_RenderCopyF"));
    cleared = true;
    return real(r, t, s, d);
}

extern "C" int SDL_PollEvent(SDL_Event* e) {
    static auto real = reinterpret_cast<int (*)(SDL_Event*)>(dlsym(RTLD_NEXT, "SDL_PollEvent"));
    const int got = real(e);
    if (got && e && e->type == SDL_MOUSEBUTTONDOWN) {
        std::lock_guard<std::mutex> hold(taps.lock);
        taps.polled.push_back(e->button.timestamp);
    }
    return got;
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
    if (std::strcmp(mode, "cpu") == 0) {
        static double cpu0 = 0;
        static long long wall0 = 0, missed = 0;
        static const long long skip = env_ll("PROBE_SKIP", 30);
        static const long long frames = env_ll("PROBE_FRAMES", 600);
        if (std::getenv("PROBE_SCRIPT")) {
            static const std::vector<click> script = read_script(std::getenv("PROBE_SCRIPT"));
            static std::size_t next = 0;
            static double x = 0, y = 0;
            for (; next < script.size() && script[next].frame <= drawn - 1; ++next)
                push_click(SDL_RenderGetWindow(r), script[next], x, y);
        }
        if (drawn == skip) {
            cpu0 = cpu_seconds();
            wall0 = now;
        } else if (drawn > skip) {
            missed += missed_slots(now - last_ns);
        }
        last_ns = now;
        if (drawn < skip + frames) return;
        const double wall = static_cast<double>(now - wall0) / 1e9;
        std::fprintf(stderr, "probe cpu_percent %.1f missed_slots %lld wall_s %.2f\n",
                     100 * (cpu_seconds() - cpu0) / wall, missed, wall);
        _exit(0);
    }
    if (std::strcmp(mode, "tap") == 0) {
        static bool started = false;
        if (drawn == 30 && !started) {
            started = true;
            std::thread(tapper, SDL_RenderGetWindow(r)).detach();
        }
        const Uint32 shown = SDL_GetTicks();
        std::lock_guard<std::mutex> hold(taps.lock);
        for (const Uint32 t : taps.polled)
            taps.waits_ms.push_back(static_cast<double>(shown - t));
        taps.polled.clear();
        if (!taps.done) return;
        print_taps();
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
