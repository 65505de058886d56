#include "app/input_recorder.hpp"

#include <cstddef>

namespace sky {

namespace {

using verb = input_event::verb;

// A point's events: what brings `was` (edges clear) to `now`.
void point_events(std::int64_t f, int i, const touch_point& was, const touch_point& now,
                  std::vector<input_event>& out) {
    input_event e;
    e.frame = f;
    e.touch = i;
    e.x = now.screen_x;
    e.y = now.screen_y;
    const bool moved = now.screen_x != was.screen_x || now.screen_y != was.screen_y;
    const auto add = [&](verb v) {
        e.what = v;
        out.push_back(e);
    };
    // The shortest run of ups and downs from `was` that leaves the edges and
    // the hold of `now`; a down lands where the point is now.
    bool held = was.held, landed = false;
    const auto up = [&] {
        add(verb::touch_up);
        held = false;
    };
    const auto down = [&] {
        add(verb::touch_down);
        held = landed = true;
    };
    if (held && now.released) {
        up();
        if (now.pressed) down(); // and down again
    } else if (!held && now.pressed) {
        down();
        if (now.released) up(); // and up again
    }
    if (held != now.held) held ? up() : down();
    if (!landed && moved) add(verb::touch_move);
}

void key_events(std::int64_t f, int k, bool was_held, bool held, bool pressed,
                std::vector<input_event>& out) {
    input_event e;
    e.frame = f;
    e.k = static_cast<key>(k);
    const auto add = [&](verb v) {
        e.what = v;
        out.push_back(e);
    };
    if (pressed) {
        if (was_held) add(verb::key_up);
        add(verb::key_down);
        if (!held) add(verb::key_up); // down and up within the frame
    } else if (held != was_held) {
        add(held ? verb::key_down : verb::key_up);
    }
}

// A player's controller buttons: a press is a down (and an up after it when
// nothing is held now); a hold with no press is a button that changed hands.
void pad_events(std::int64_t f, int p, bool was_held, const pad_press& now,
                std::vector<input_event>& out) {
    input_event e;
    e.frame = f;
    e.pad = p;
    const auto add = [&](verb v) {
        e.what = v;
        out.push_back(e);
    };
    if (now.pressed) {
        add(verb::pad_down);
        if (!now.held) add(verb::pad_up);
    } else if (now.held != was_held) {
        add(now.held ? verb::pad_hold : verb::pad_up);
    }
}

} // namespace

bool same_input(const input_state& a, const input_state& b) {
    for (std::size_t i = 0; i < a.touch.size(); ++i) {
        const touch_point& p = a.touch[i];
        const touch_point& q = b.touch[i];
        if (p.held != q.held || p.pressed != q.pressed || p.released != q.released ||
            p.screen_x != q.screen_x || p.screen_y != q.screen_y)
            return false;
    }
    for (std::size_t p = 0; p < a.pad.size(); ++p)
        if (a.pad[p].held != b.pad[p].held || a.pad[p].pressed != b.pad[p].pressed) return false;
    return a.key_held == b.key_held && a.key_pressed == b.key_pressed;
}

std::vector<input_event> input_recorder::frame(std::int64_t f, const input_state& now) {
    std::vector<input_event> out;
    for (int i = 0; i < touch_points; ++i) {
        const auto at = static_cast<std::size_t>(i);
        point_events(f, i, last_.touch[at], now.touch[at], out);
    }
    for (int k = 0; k < key_count; ++k) {
        const auto at = static_cast<std::size_t>(k);
        key_events(f, k, last_.key_held[at], now.key_held[at], now.key_pressed[at], out);
    }
    for (int p = 0; p < pad_players; ++p) {
        const auto at = static_cast<std::size_t>(p);
        pad_events(f, p, last_.pad[at].held, now.pad[at], out);
    }
    // What the script player makes of them is where the next frame starts.
    input_player(out).apply(f, last_);
    last_.end_frame();
    return out;
}

} // namespace sky
