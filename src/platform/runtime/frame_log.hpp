#pragma once
// What a frame did beyond moving entities: sounds played, record-file writes,
// advert banner calls and (when asked) every draw call. The trace writes it.
#include <string>
#include <variant>
#include <vector>

#include "platform/runtime/canvas.hpp"
#include "platform/runtime/colour.hpp"

namespace sky {

struct storage_write {
    std::string section, key;
    double value;
};

struct banner_call {
    std::string op; // "show" or "hide"
    int kind = 0;
    double x = 0, y = 0;
};

// A text draw as kept: a `text_op` whose text is owned, since the drawn
// string may not outlive the frame.
struct kept_text {
    std::string text;
    font_id font = font_id::score;
    double x = 0, y = 0;
    halign h = halign::left;
    valign v = valign::top;
    rgb colour = white;
    double alpha = 1;
    kept_text() = default;
    explicit kept_text(const text_op& op) { assign(op); }
    // Keeps `op`, reusing this one's string room.
    void assign(const text_op& op) {
        text.assign(op.text);
        font = op.font;
        x = op.x;
        y = op.y;
        h = op.h;
        v = op.v;
        colour = op.colour;
        alpha = op.alpha;
    }
    // The draw again; it points into this one's string.
    text_op op() const { return {text, font, x, y, h, v, colour, alpha}; }
};

using draw_op = std::variant<image_op, kept_text, rect_op, ring_op>;

struct draw_record {
    int view = 0;
    draw_op op;
};

struct frame_log {
    std::vector<std::string> sounds;
    std::vector<storage_write> storage;
    std::vector<banner_call> banner;
    std::vector<draw_record> draws;
    void clear() {
        sounds.clear();
        storage.clear();
        banner.clear();
        draws.clear();
    }
};

} // namespace sky
