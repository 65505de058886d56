#include "platform/web/web_canvas.hpp"

#include <algorithm>
#include <cmath>

#include <emscripten/emscripten.h>

#include "platform/web/js_api.hpp"
#include "platform/window/enlarged_scale.hpp"
#include "platform/window/font_sizes.hpp"

namespace sky {

namespace {
std::size_t bytes_of(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}
} // namespace

void web_canvas::release(raster& r) {
    sky_image_free(r.id);
    bytes_ -= bytes_of(r.width, r.height);
    r.id = -1;
}

void web_canvas::make_room(std::size_t more) {
    while (bytes_ + more > raster_budget) {
        raster* oldest = nullptr;
        for (auto& [name, r] : rasters_)
            if (r.id >= 0 && r.drawn < frame_ && (!oldest || r.drawn < oldest->drawn)) oldest = &r;
        if (!oldest) return; // this frame's own: it needs them all
        release(*oldest);
        oldest->let_go = true;
    }
}

void web_canvas::make(raster& r, const std::string& name) {
    const double start = emscripten_get_now();
    make_room(bytes_of(r.width, r.height));
    r.id = sky_image_raster(name.c_str(), r.width, r.height);
    if (r.id >= 0) bytes_ += bytes_of(r.width, r.height);
    r.let_go = false;
    making_ms_ += emscripten_get_now() - start;
}

const web_canvas::raster* web_canvas::get(const sprite_info& sprite, double scale) {
    const std::string name(sprite.name);
    raster& r = rasters_[name];
    r.drawn = frame_;
    if (r.id >= 0 && r.scale == scale) return &r;
    if (r.id == -2) return nullptr; // missing: asked once
    // After a resize, once this frame has spent its time making rasters, the
    // old one stands in, stretched, until a later frame makes it anew.
    if (r.id >= 0 && making_ms_ > make_ms_a_frame) return &r;
    if (r.id >= 0) release(r); // made for another scale
    r.frames = std::max(sprite.frames, 1);
    r.width = std::max(1, static_cast<int>(std::ceil(sprite.width * scale - 1e-9))) * r.frames;
    r.height = std::max(1, static_cast<int>(std::ceil(sprite.height * scale - 1e-9)));
    r.scale = scale;
    make(r, name);
    if (r.id < 0) {
        r.id = -2;
        if (error_.empty()) error_ = "missing image " + name + ".svg";
        return nullptr;
    }
    return &r;
}

bool web_canvas::preload(const sprite_table& sprites, std::string& error) {
    sprites_ = &sprites;
    for (const sprite_info& s : sprites.rows()) {
        if (sky_image_exists(std::string(s.name).c_str())) continue;
        error = "missing image " + std::string(s.name) + ".svg";
        return false;
    }
    return true;
}

bool web_canvas::warm_one() {
    if (!sprites_ || !framed_) return false;
    if (enlarged_.warm_one()) return true;
    const auto rows = sprites_->rows();
    const double scale = xf_.layout().scale;
    for (std::size_t tried = 0; tried < rows.size(); ++tried) {
        const sprite_info& s = rows[warm_next_];
        warm_next_ = (warm_next_ + 1) % rows.size();
        // Made for another scale, it is made again when drawn.
        const auto made = rasters_.find(std::string(s.name));
        if (made != rasters_.end() && !(made->second.id == -1 && made->second.let_go)) continue;
        // Made now, it would be drawn all at once with the rest when they arrive.
        if (!sky_image_ready(std::string(s.name).c_str())) continue;
        const int frames = std::max(s.frames, 1);
        const int w = std::max(1, static_cast<int>(std::ceil(s.width * scale - 1e-9))) * frames;
        const int h = std::max(1, static_cast<int>(std::ceil(s.height * scale - 1e-9)));
        if (bytes_ + bytes_of(w, h) > raster_budget) continue;
        // Warmed, it is let go of before any drawn one.
        const std::uint64_t drawn = made == rasters_.end() ? 0 : made->second.drawn;
        get(s, scale);
        rasters_[std::string(s.name)].drawn = drawn;
        return true;
    }
    return false;
}

void web_canvas::begin_frame() {
    int w = 0, h = 0;
    sky_canvas_size(&w, &h);
    xf_.begin_frame(w, h);
    framed_ = true;
    enlarged_.begin_frame();
    making_ms_ = 0;
    // Rasters of another size are of no more use, but as stand-ins for
    // what the last frame drew.
    const double scale = xf_.layout().scale;
    for (auto& [name, r] : rasters_)
        if (r.id >= 0 && r.scale != scale && r.drawn < frame_) release(r);
    ++frame_;
    sky_canvas_begin();
}

void web_canvas::end_frame() {
    sky_canvas_end();
}

void web_canvas::begin_view(int, const view& v, bool views_on) {
    // The split screen turns a landscape page at once, as on the desktop;
    // images are rasterised anew for the new scale as they are drawn.
    xf_.begin_view(v, views_on);
    const sky::rect c = xf_.clip();
    // Whole pixels, as the desktop clips.
    const double l = std::round(c.left), t = std::round(c.top);
    sky_canvas_clip(l, t, std::round(c.left + c.width) - l, std::round(c.top + c.height) - t);
}

void web_canvas::image(const image_op& op) {
    if (!op.sprite) return;
    const int a = alpha_byte(op.alpha);
    if (a == 0) return;
    const screen_layout& l = xf_.layout();
    struct {
        int id, width, height, frames;
    } from{};
    const double factor = std::max(std::fabs(op.xscale), std::fabs(op.yscale));
    const web_enlarged::raster* big =
        factor > enlarge_above ? enlarged_.get(*op.sprite, l.scale, factor, op.alpha,
                                               static_cast<double>(l.pixel_width) * l.pixel_height)
                               : nullptr;
    if (big)
        from = {big->id, big->width, big->height, big->frames};
    else if (const raster* r = get(*op.sprite, l.scale))
        from = {r->id, r->width, r->height, r->frames};
    else
        return;
    const int frame = std::clamp(op.frame, 0, from.frames - 1);
    // Frames are spread over the raster's width as evenly as its pixels allow.
    const int x0 = frame * from.width / from.frames, x1 = (frame + 1) * from.width / from.frames;
    placement p;
    if (!xf_.place(x1 - x0, from.height, op.sprite->width, op.sprite->height, op.sprite->origin_x,
                   op.sprite->origin_y, op.x, op.y, op.xscale, op.yscale, op.angle, p))
        return;
    sky_draw_image(from.id, x0, 0, x1 - x0, from.height, p.left, p.top, p.width, p.height,
                   p.centre_x, p.centre_y, p.angle, p.flip_x, p.flip_y, op.colour.r, op.colour.g,
                   op.colour.b, a);
}

void web_canvas::text(const text_op& op) {
    const int a = alpha_byte(op.alpha);
    if (a == 0 || op.text.empty()) return;
    const double scale = xf_.layout().scale;
    const int pixels = font_pixels(op.font, scale);
    const std::string s(op.text);
    double pw = 0, ph = 0;
    sky_text_measure(s.c_str(), pixels, &pw, &ph);
    if (pw <= 0 || ph <= 0) return;
    const double w = pw / scale, h = ph / scale;
    const double ox = op.h == halign::left ? 0 : op.h == halign::center ? w / 2 : w;
    const double oy = op.v == valign::top ? 0 : op.v == valign::middle ? h / 2 : h;
    placement p;
    if (!xf_.place(static_cast<int>(pw), static_cast<int>(ph), w, h, ox, oy, op.x, op.y, 1, 1, 0,
                   p))
        return;
    // Set at the layout's size, then turned and scaled with the view, as
    // the desktop copies its text picture.
    sky_draw_text(s.c_str(), pixels, static_cast<int>(op.h), pw, ph, p.left, p.top, p.width,
                  p.height, p.centre_x, p.centre_y, p.angle, op.colour.r, op.colour.g, op.colour.b,
                  a);
}

void web_canvas::rect(const rect_op& op) {
    const int a = alpha_byte(op.alpha);
    if (a == 0) return;
    const auto corners = xf_.rect_corners(op);
    double xy[8];
    for (std::size_t i = 0; i < 4; ++i) {
        xy[2 * i] = corners[i].x;
        xy[2 * i + 1] = corners[i].y;
    }
    sky_fill_quad(xy, op.colour.r, op.colour.g, op.colour.b, a);
}

void web_canvas::ring(const ring_op& op) {
    const ring_shape shape = ring_at(op);
    if (shape.alpha == 0) return;
    const view_transform::axes k = xf_.zoom();
    const point c = xf_.to_pixels(op.x, op.y);
    sky_fill_ring(c.x, c.y, shape.outer * k.kx, shape.outer * k.ky, shape.inner * k.kx,
                  shape.inner * k.ky, shape.alpha);
}

rgb web_canvas::pixel(double x, double y) {
    const point p = xf_.to_pixels(x, y);
    const int px = static_cast<int>(std::floor(p.x)), py = static_cast<int>(std::floor(p.y));
    const screen_layout& l = xf_.layout();
    if (px < 0 || py < 0 || px >= l.pixel_width || py >= l.pixel_height) return black;
    const int v = sky_read_pixel(px, py);
    return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v)};
}

} // namespace sky
