#pragma once
// What a frame did beyond moving entities: sounds played, record-file writes,
// advert banner calls and (when asked) every draw call. The trace writes it.
#include <string>
#include <vector>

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

struct draw_record {
    int view = 0;
    std::string op{};   // "image", "text", "rect", "ring"
    std::string name{}; // image name or text
    std::string font{};
    double frame = 0, x = 0, y = 0, xscale = 1, yscale = 1, angle = 0;
    double x2 = 0, y2 = 0;
    std::string halign{}, valign{};
    rgb colour{};
    double alpha = 1;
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
