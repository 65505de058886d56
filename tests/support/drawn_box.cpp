/*
 * Turns recorded draw operations into boxes in play-area units. An image's box is plain arithmetic
 * on its sprite's size, origin, scale and angle. A text takes two steps: SDL_ttf measures it at an
 * enlarged size, then the draw's alignment places the measured size around its position. Both text
 * boxes go through those same steps, and opened fonts stay cached between calls.
 */
#include "support/drawn_box.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "platform/runtime/numeric.hpp"
#include "platform/sdl/paths.hpp"
#include "platform/sdl/sdl_handles.hpp"
#include "platform/sdl/ttf_library.hpp"
#include "platform/window/font_sizes.hpp"

namespace sky::test {

namespace {

// Fonts opened ten times larger than a unit, so a pixel is a tenth of a unit.
constexpr int fine = 10;

// A failed open is cached as null too, so it is reported once, in the test that first asks for
// that font; later callers get null without a new failure.
TTF_Font* open_font(font_id id) {
    static std::map<font_id, font_ptr> fonts;
    if (auto it = fonts.find(id); it != fonts.end()) return it->second.get();
    if (!TTF_WasInit() && TTF_Init() != 0) ADD_FAILURE() << TTF_GetError();
    const int pixels = static_cast<int>(std::lround(font_size(id) * fine));
    font_ptr f(TTF_OpenFont(font_file().string().c_str(), pixels));
    if (!f) ADD_FAILURE() << "cannot open " << font_file() << ": " << TTF_GetError();
    return fonts.emplace(id, std::move(f)).first->second.get();
}

struct measure {
    double width = 0, height = 0;       // the whole text
    double ink_top = 0, ink_bottom = 0; // first line, from the line's top
};

measure measure_text(const kept_text& d) {
    measure m;
    TTF_Font* f = open_font(d.font);
    if (!f) return m;
    const double skip = TTF_FontLineSkip(f);
    const double ascent = TTF_FontAscent(f);
    std::string_view rest = d.text;
    int lines = 0;
    double widest = 0;
    bool first = true;
    while (true) {
        const auto nl = rest.find('\n');
        const std::string line(rest.substr(0, nl));
        int w = 0, h = 0;
        // An empty line adds no width but still counts towards the height, so a text ending in a
        // newline is one line taller.
        if (!line.empty()) TTF_SizeUTF8(f, line.c_str(), &w, &h);
        widest = std::max(widest, double(w));
        if (first) {
            int top = 0, bottom = 0;
            bool any = false;
            for (unsigned char ch : line) {
                int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
                if (ch == ' ' || TTF_GlyphMetrics(f, ch, &minx, &maxx, &miny, &maxy, &adv) != 0)
                    continue;
                top = any ? std::max(top, maxy) : maxy;
                bottom = any ? std::min(bottom, miny) : miny;
                any = true;
            }
            // Glyph extents count upward from the baseline, which lies ascent pixels below the
            // line's top: ascent 90 and top 70 give 20 pixels, or 2 units. With no visible glyph
            // both ink values fall on the baseline.
            m.ink_top = (ascent - top) / fine;
            m.ink_bottom = (ascent - bottom) / fine;
            first = false;
        }
        ++lines;
        if (nl == std::string_view::npos) break;
        rest = rest.substr(nl + 1);
    }
    m.width = widest / fine;
    m.height = lines * skip / fine;
    return m;
}

area placed(const kept_text& d, const measure& m) {
    // A width of 40 at x 100 spans 100 to 140 when left aligned, 80 to 120 centered and 60 to 100
    // otherwise.
    const double left = d.h == halign::left     ? d.x
                        : d.h == halign::center ? d.x - m.width / 2
                                                : d.x - m.width;
    const double top = d.v == valign::top      ? d.y
                       : d.v == valign::middle ? d.y - m.height / 2
                                               : d.y - m.height;
    return {left, top, left + m.width, top + m.height};
}

} // namespace

bool overlap(const area& a, const area& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

area joined(const area& a, const area& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

area image_area(const image_op& d) {
    const sprite_info* s = d.sprite;
    // The frame's corners from the origin, scaled, then turned
    // counter-clockwise on a screen whose y grows downward.
    const double xs[] = {-s->origin_x, s->width - s->origin_x};
    const double ys[] = {-s->origin_y, s->height - s->origin_y};
    const double c = dcos(d.angle), sn = dsin(d.angle);
    // Starts inside out so that the first corner replaces all four sides.
    area out{1e18, 1e18, -1e18, -1e18};
    for (double px : xs)
        for (double py : ys) {
            const double sx = px * d.xscale, sy = py * d.yscale;
            const double x = d.x + sx * c + sy * sn;
            // With c = 0 and sn = 1, a corner 10 to the right of the origin lands 10 above it, at
            // d.y - 10.
            const double y = d.y - sx * sn + sy * c;
            out = {std::min(out.left, x), std::min(out.top, y), std::max(out.right, x),
                   std::max(out.bottom, y)};
        }
    return out;
}

area text_area(const kept_text& d) {
    return placed(d, measure_text(d));
}

area ink_area(const kept_text& d) {
    const measure m = measure_text(d);
    const area box = placed(d, m);
    // The ink offsets count from the first line's top, so they apply only after the whole text has
    // been aligned.
    return {box.left, box.top + m.ink_top, box.right, box.top + m.ink_bottom};
}

} // namespace sky::test
