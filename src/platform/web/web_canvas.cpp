#include "platform/web/web_canvas.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include <emscripten/emscripten.h>

#include "platform/web/js_api.hpp"
#include "platform/web/raster_size.hpp"
#include "platform/window/enlarged_scale.hpp"
#include "platform/window/font_sizes.hpp"

namespace sky {

namespace {
std::size_t bytes_of(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

// Whether box `outer` holds box `inner` ([x0, y0, x1, y1]).
bool holds(const double* outer, const double* inner) {
    return outer[0] <= inner[0] && outer[1] <= inner[1] && outer[2] >= inner[2] &&
           outer[3] >= inner[3];
}
} // namespace

// Smaller rasters are neither looked at for what hides them nor let go of.
constexpr int large_pixels = 65536;
// Frames a raster is drawn wholly hidden before its pixels go.
constexpr int hidden_for = 2;

void web_canvas::release(raster& r) {
    sky_image_free(r.id);
    if (!r.emptied) bytes_ -= bytes_of(r.width, r.height);
    r.id = -1;
    r.emptied = false;
    r.hidden_frames = 0;
}

void web_canvas::fill(raster& r) {
    const double start = emscripten_get_now();
    sky_image_fill(r.id, r.width, r.height);
    bytes_ += bytes_of(r.width, r.height);
    r.emptied = false;
    making_ms_ += emscripten_get_now() - start;
}

void web_canvas::keep(raster& r, int before) {
    double b[8];
    const int at = sky_frame_last(b);
    if (at < 0 || at == before) return; // wholly outside the clip: not kept
    const bool covers = !std::isnan(b[4]);
    kept_.push_back({&r, at, {b[0], b[1], b[2], b[3]}, covers});
    if (covers) covers_.push_back({at, {b[4], b[5], b[6], b[7]}});
}

bool web_canvas::hidden(const kept& k) const {
    // Under one later opaque picture: the page then never draws it.
    for (const cover& c : covers_)
        if (c.at > k.at && holds(c.box, k.box)) return true;
    return false;
}

void web_canvas::look_at_soon(int id) {
    if (std::find(look_at_.begin(), look_at_.end(), id) == look_at_.end()) look_at_.push_back(id);
}

bool web_canvas::look_one() {
    while (!look_at_.empty()) {
        if (sky_image_look(look_at_.front())) return true;
        look_at_.erase(look_at_.begin()); // known, or never to be known
    }
    return false;
}

void web_canvas::settle_hidden() {
    for (const kept& k : kept_)
        if (!hidden(k)) k.r->shown = frame_;
    // A picture drawn over a large one shown: if it is opaque, the one
    // under it goes, so it is looked at first.
    for (const kept& over : kept_) {
        if (over.covers || over.r->id < 0) continue;
        for (const kept& under : kept_)
            if (under.at < over.at && under.r != over.r && under.r->shown == frame_ &&
                holds(over.box, under.box)) {
                look_at_soon(over.r->id);
                break;
            }
    }
    for (const kept& k : kept_) {
        raster& r = *k.r;
        if (r.settled == frame_) continue;
        r.settled = frame_;
        if (r.shown == frame_) {
            r.hidden_frames = 0;
            if (r.emptied) fill(r);
        } else if (!r.emptied && ++r.hidden_frames >= hidden_for) {
            sky_image_empty(r.id);
            bytes_ -= bytes_of(r.width, r.height);
            r.emptied = true;
        }
    }
    kept_.clear();
    covers_.clear();
}

void web_canvas::keep_to_budget() {
    while (bytes_ > raster_budget) {
        raster* oldest = nullptr;
        // Warmed and not drawn yet, it is for what comes next: it goes last.
        const auto age = [](const raster& r) {
            return r.drawn == 0 ? std::numeric_limits<std::uint64_t>::max() : r.drawn;
        };
        for (auto& [name, r] : rasters_)
            if (r.id >= 0 && !r.emptied && r.drawn < frame_ && (!oldest || age(r) < age(*oldest)))
                oldest = &r;
        if (!oldest) return; // this frame's own: it needs them all
        release(*oldest);
        oldest->let_go = true;
    }
}

void web_canvas::make(raster& r, const std::string& name) {
    const double start = emscripten_get_now();
    r.id = sky_image_raster(name.c_str(), r.width, r.height);
    if (r.id >= 0) bytes_ += bytes_of(r.width, r.height);
    r.let_go = false;
    making_ms_ += emscripten_get_now() - start;
}

web_canvas::raster* web_canvas::get(const sprite_info& sprite, double scale) {
    const std::string name(sprite.name);
    raster& r = rasters_[name];
    r.drawn = frame_;
    if (r.id >= 0 && r.scale == scale) return &r;
    if (r.id == -2) return nullptr; // missing: asked once
    // After a resize, once this frame has spent its time making rasters, the
    // old one stands in, stretched, until a later frame makes it anew.
    if (r.id >= 0 && making_ms_ > make_ms_a_frame) return &r;
    // Made for another scale; one that was hidden is made empty again.
    const bool was_hidden = r.id >= 0 && r.emptied;
    if (r.id >= 0) release(r);
    const raster_size size = raster_size_of(sprite, scale);
    r.frames = size.frames;
    r.width = size.width;
    r.height = size.height;
    r.scale = scale;
    if (was_hidden) {
        r.id = sky_image_raster(name.c_str(), 1, 1);
        if (r.id >= 0) {
            sky_image_empty(r.id);
            r.emptied = true;
            r.hidden_frames = hidden_for;
            return &r;
        }
    }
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
        const std::string name(s.name);
        if (!sky_image_exists(name.c_str())) {
            error = "missing image " + name + ".svg";
            return false;
        }
        if (sky_image_blank(name.c_str())) blank_.insert(&s);
    }
    return true;
}

void web_canvas::warm_first(std::span<const std::string_view> names) {
    warm_first_.clear();
    if (!sprites_) return;
    for (std::string_view name : names)
        if (const sprite_info* s = sprites_->find(name)) warm_first_.push_back(s);
}

bool web_canvas::warm(const sprite_info& s, double scale) {
    if (blank_.count(&s)) return false;
    // Made for another scale, it is made again when drawn.
    const auto made = rasters_.find(std::string(s.name));
    if (made != rasters_.end() && !(made->second.id == -1 && made->second.let_go)) return false;
    // Made now, it would be drawn all at once with the rest when they arrive.
    if (!sky_image_ready(std::string(s.name).c_str())) return false;
    const raster_size size = raster_size_of(s, scale);
    if (bytes_ + bytes_of(size.width, size.height) > raster_budget) return false;
    // Warmed, it keeps its last draw (none yet: it is let go of last).
    const std::uint64_t drawn = made == rasters_.end() ? 0 : made->second.drawn;
    raster* r = get(s, scale);
    rasters_[std::string(s.name)].drawn = drawn;
    // A backdrop warmed for the next screen is looked at now, while this
    // one shows: opaque, it is then copied, not blended, from its first
    // frame, and the sealing is not one of that screen's long frames.
    const screen_layout& l = xf_.layout();
    if (r && !r->emptied &&
        static_cast<double>(r->width) * r->height * 4 >=
            static_cast<double>(l.pixel_width) * l.pixel_height) {
        sky_image_look_later(r->id);
        look_at_soon(r->id);
    }
    return true;
}

bool web_canvas::warm_one() {
    if (!sprites_ || !framed_) return false;
    if (enlarged_.warm_one()) return true;
    const double scale = xf_.layout().scale;
    for (const sprite_info* s : warm_first_)
        if (warm(*s, scale)) return true;
    const auto rows = sprites_->rows();
    for (std::size_t tried = 0; tried < rows.size(); ++tried) {
        const sprite_info& s = rows[warm_next_];
        warm_next_ = (warm_next_ + 1) % rows.size();
        if (warm(s, scale)) return true;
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
    settle_hidden();
    // Only now, with the frame's own rasters known: let go of one during
    // the frame and a later draw in it would make it again, and the images
    // a screen that comes back draws would push each other out in turn.
    keep_to_budget();
    sky_canvas_end();
}

void web_canvas::begin_view(int, const view& v, bool views_on) {
    // The split screen turns a landscape page at once, as on the desktop;
    // images are rasterised anew for the new scale as they are drawn.
    xf_.begin_view(v, views_on);
    const sky::rect c = xf_.clip();
    // Whole pixels, as the desktop clips.
    const double l = std::round(c.left), t = std::round(c.top);
    // The edges are rounded, not the width, so views that share an edge meet without a gap: left
    // 10.4 and width 20.4 clip from 10 to 31.
    sky_canvas_clip(l, t, std::round(c.left + c.width) - l, std::round(c.top + c.height) - t);
}

void web_canvas::image(const image_op& op) {
    if (!op.sprite || blank_.count(op.sprite)) return;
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
    raster* large = nullptr;
    if (big)
        from = {big->id, big->width, big->height, big->frames};
    else if (raster* r = get(*op.sprite, l.scale)) {
        from = {r->id, r->width, r->height, r->frames};
        if (r->width * r->height >= large_pixels) large = r;
    } else
        return;
    const int frame = std::clamp(op.frame, 0, from.frames - 1);
    // Frames are spread over the raster's width as evenly as its pixels allow.
    const int x0 = frame * from.width / from.frames, x1 = (frame + 1) * from.width / from.frames;
    placement p;
    if (!xf_.place(x1 - x0, from.height, op.sprite->width, op.sprite->height, op.sprite->origin_x,
                   op.sprite->origin_y, op.x, op.y, op.xscale, op.yscale, op.angle, p))
        return;
    double unused[8];
    const int before = large ? sky_frame_last(unused) : 0;
    sky_draw_image(from.id, x0, 0, x1 - x0, from.height, p.left, p.top, p.width, p.height,
                   p.centre_x, p.centre_y, p.angle, p.flip_x, p.flip_y, op.colour.r, op.colour.g,
                   op.colour.b, a);
    if (large) keep(*large, before);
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
    // Each axis has its own zoom, so a view stretched one way turns the ring into an ellipse.
    sky_fill_ring(c.x, c.y, shape.outer * k.kx, shape.outer * k.ky, shape.inner * k.kx,
                  shape.inner * k.ky, shape.alpha);
}

rgb web_canvas::pixel(double x, double y) {
    // The page draws what is kept so far to read it: what nothing hides yet
    // must have its pixels.
    for (const kept& k : kept_)
        if (k.r->emptied && !hidden(k)) fill(*k.r);
    const point p = xf_.to_pixels(x, y);
    const int px = static_cast<int>(std::floor(p.x)), py = static_cast<int>(std::floor(p.y));
    const screen_layout& l = xf_.layout();
    if (px < 0 || py < 0 || px >= l.pixel_width || py >= l.pixel_height) return black;
    const int v = sky_read_pixel(px, py);
    return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v)};
}

} // namespace sky
