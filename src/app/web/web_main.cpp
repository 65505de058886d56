// SKYZUPO in a browser: the page has loaded the art and the font; this boots
// the game on the web backend and turns the frame loop on every animation
// frame. The frame clock keeps 30 frames a second whatever the display's rate.
//
// With a seed the page starts held still, for tests: nothing runs until
// sky_web_step() steps frames by hand, as a headless run with that seed does.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <iostream>
#include <memory>

#include "app/frame_loop.hpp"
#include "assets/sound_recipes.hpp"
#include "core/record_file.hpp"
#include "jogo/game.hpp"
#include "platform/runtime/world_host.hpp"
#include "platform/web/web_host.hpp"

namespace {

struct page_game {
    sky::web_host host;
    sky::local_storage stores;
    std::unique_ptr<sky::storage> records;
    std::unique_ptr<sky::game_world> game;
    sky::loop_options options;
    std::unique_ptr<sky::frame_loop> loop;
    bool ended = false;
    std::int64_t left_at = -2; // the frame of the last save on leaving
};

// What a game draws in its first seconds and at its end, by first use,
// warmed first while the title shows: made at its first draw instead, each
// would be a long frame on a slow phone. The flyer's colours come after the
// rest. A name missing here is only warmed later.
// clang-format off
constexpr std::string_view play_images[] = {
    "bg1", "piso", "zupoanim", "olhinho", "particle2", "record", "direitos_d", "cano",
    "particle1", "spark", "rachadurap1", "rachadura", "rachaduraauxp1", "fimdejogo", "gameoverc",
    "zupoanim_pele", "zupoanim_peleblue", "zupoanim_pelered", "zupoanim_pelegreen",
    "zupoanim_peleyellow", "tb", "tb_blue", "tb_red", "tb_green", "tb_yellow"};
// clang-format on

// The page's one game, reached from the page's calls.
page_game* the_game = nullptr;

std::int64_t now_ns() {
    return static_cast<std::int64_t>(emscripten_get_now() * 1e6);
}

void end(page_game& g, int status) {
    if (g.ended) return;
    g.ended = true;
    g.host.ended(status);
}

EM_BOOL on_animation_frame(double, void* data) {
    auto* g = static_cast<page_game*>(data);
    if (g->ended) return EM_FALSE;
    const double start = emscripten_get_now();
    const sky::turn_result t = g->loop->turn();
    if (t.state != sky::turn_state::done) {
        // A quiet animation frame (no game frame due) looks at whether a
        // picture over another is opaque (what it hides then takes no
        // room), or makes a sound or an image ready ahead of its first use.
        if (emscripten_get_now() - start < 2 && !g->host.look_at_images() && !g->host.warm_sounds())
            g->host.warm_images();
        return EM_TRUE;
    }
    end(*g, t.status);
    return EM_FALSE;
}

} // namespace

extern "C" {

// Frames run so far (the number of the next frame).
EMSCRIPTEN_KEEPALIVE double sky_web_frames() {
    return the_game && the_game->game ? static_cast<double>(the_game->game->get().frame()) : 0;
}

// For tests: how many entities of a kind are alive, and the first one's y.
EMSCRIPTEN_KEEPALIVE int sky_web_count(const char* kind) {
    int n = 0;
    if (the_game && the_game->game)
        for (const sky::entity* e : the_game->game->get().everything())
            n += e->kind().name == kind;
    return n;
}

EMSCRIPTEN_KEEPALIVE double sky_web_first_y(const char* kind) {
    if (the_game && the_game->game)
        for (const sky::entity* e : the_game->game->get().everything())
            if (e->kind().name == kind) return e->y;
    return -1;
}

// Runs `n` frames now, each after the events that came before it.
EMSCRIPTEN_KEEPALIVE void sky_web_step(int n) {
    if (!the_game || the_game->ended) return;
    sky::world& w = the_game->game->get();
    for (int i = 0; i < n && !w.quitting(); ++i) {
        the_game->host.pump_events(w.input());
        sky::world_host(w).step_frame();
        sky::world_host(w).finish_frame();
    }
}

// Starts the game: `seed` < 0 plays with a fresh seed on animation frames.
EMSCRIPTEN_KEEPALIVE int sky_web_start(double seed) {
    auto* g = new page_game; // lives as long as the page
    the_game = g;
    g->host.load_sounds(sky::sound_effects());
    g->records = g->stores.open(sky::record_file_name);
    const bool held = seed >= 0;
    g->game = std::make_unique<sky::game_world>(
        sky::services{g->records.get(), &g->host.sound(), &g->host.banner()},
        held ? sky::rng(static_cast<std::uint64_t>(seed)) : sky::rng());
    sky::world& w = g->game->get();
    sky::world_host(w).set_canvas_backend(g->host.canvas());
    std::string error;
    if (!g->host.load_images(w.sprites(), error)) {
        std::cerr << "skyzupo: " << error << '\n';
        end(*g, 1);
        return 1;
    }
    g->host.warm_images_first(play_images);
    sky::world_host(w).boot();
    // Another tab's save: the title takes in its records (events come between frames).
    g->host.on_stored_elsewhere = [g] {
        if (!g->ended) sky::refresh_title_records(g->game->get());
    };
    g->host.on_leave = [g] {
        // Hiding, then closing, tells of one leave twice: save it once.
        sky::world& lw = g->game->get();
        if (g->ended || lw.frame() == g->left_at) return;
        g->left_at = lw.frame();
        lw.save_as_quitting();
    };
    if (held) return 0;
    g->loop = std::make_unique<sky::frame_loop>(w, g->host, g->options, now_ns);
    g->host.on_visibility = [g] {
        if (!g->ended && g->loop->turn().state == sky::turn_state::done) end(*g, 0);
    };
    emscripten_request_animation_frame_loop(on_animation_frame, g);
    return 0;
}
}

int main() {
    // The page calls sky_web_start once its art and font are in.
    return 0;
}
