/*
 * Turns a frame's pictures, texts, boxes and rings into pixel copies, fills and triangles, which
 * gather in a queue and reach the renderer when it is flushed. A frame runs begin_frame, then
 * begin_view and the draws of each view, then end_frame. One transform places them, and
 * raster_scale_ is the scale pictures and texts are asked for at, which trails the window's while
 * that changes. On SDL's software renderer, a window that has outgrown its pictures is composed on
 * a smaller interim texture and stretched once at the end.
 */
#include "platform/sdl/sdl_canvas.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

#include "platform/window/enlarged_scale.hpp"

namespace sky {

namespace {

// A third of a second of a steady window size before images are redone.
constexpr int rescale_delay = 10;

// Rounds the edges, not the size, so rectangles that touch still touch in pixels. Left 0.4 and
// width 10.2 give columns 0 to 11, and a neighbour starting at 10.6 begins at 11.
SDL_Rect to_sdl_rect(const rect& r) {
    const int x1 = static_cast<int>(std::lround(r.left));
    const int y1 = static_cast<int>(std::lround(r.top));
    const int x2 = static_cast<int>(std::lround(r.left + r.width));
    const int y2 = static_cast<int>(std::lround(r.top + r.height));
    return {x1, y1, std::max(0, x2 - x1), std::max(0, y2 - y1)};
}

} // namespace

void output_size(SDL_Renderer* renderer, int& width, int& height) {
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    // While a target is bound SDL reports that texture's size, so it is unbound for the question
    // and bound again after.
    if (target) SDL_SetRenderTarget(renderer, nullptr);
    width = height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    if (target) SDL_SetRenderTarget(renderer, target);
}

sdl_canvas::sdl_canvas(SDL_Renderer* renderer, bool own_target, image_cache& images,
                       text_cache& texts, const local_banner& banner, bool show_banner_area)
    : renderer_(renderer), own_target_(own_target), images_(images),
      enlarged_(renderer, images.dir()), texts_(texts), banner_(banner),
      show_banner_area_(show_banner_area) {
    SDL_RendererInfo info{};
    // turned_ exists only on the software renderer; elsewhere it stays empty, flush() passes null
    // for it, and no interim texture is used.
    if (SDL_GetRendererInfo(renderer, &info) == 0 && info.name &&
        std::string_view(info.name) == "software")
        turned_.emplace(renderer);
}

void sdl_canvas::restore_target() {
    if (target_) SDL_SetRenderTarget(renderer_, target_.get());
}

void sdl_canvas::begin_frame() {
    // Pictures redone for a new size since the last frame become textures.
    images_.collect();
    enlarged_.begin_frame();
    int w = 0, h = 0;
    output_size(renderer_, w, h);
    if (own_target_ && (!target_ || w != target_width_ || h != target_height_)) {
        // Unbound first, since reset() destroys the old target.
        SDL_SetRenderTarget(renderer_, nullptr);
        target_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_TARGET, std::max(w, 1), std::max(h, 1)));
        // Without a target the frame goes straight to the window; only
        // reading the screen back between frames suffers.
        if (!target_) own_target_ = false;
        target_width_ = w;
        target_height_ = h;
    }
    restore_target();
    xf_.begin_frame(w, h);
    window_width_ = w;
    window_height_ = h;
    const double scale = xf_.layout().scale;
    // Before the rasters follow a new scale: the last frame's pictures still
    // had the old one.
    if (!stale_) shown_scale_ = raster_scale_;
    // image() sets this again when it gets a picture of another scale than raster_scale_. Until a
    // whole frame passes without one, shown_scale_ keeps its old value.
    stale_ = false;
    if (raster_scale_ == 0) {
        raster_scale_ = scale;
    } else if (scale != raster_scale_) {
        // Each different scale starts the count again, so a window being dragged does not redo its
        // pictures at every step. The frame that first sees a scale counts as 0, and the tenth one
        // after it at that scale makes the switch.
        if (scale != pending_scale_) {
            pending_scale_ = scale;
            steady_frames_ = 0;
        } else if (++steady_frames_ >= rescale_delay) {
            raster_scale_ = scale;
        }
    }
    // Only on the first frame: shown_scale_ was copied above while raster_scale_ was still 0.
    if (shown_scale_ == 0) shown_scale_ = raster_scale_;
    interim_on_ = false;
    // Headless frames keep their size, and are left exactly as drawn.
    if (turned_ && !own_target_ && SDL_RenderGetWindow(renderer_) && shown_scale_ < scale) {
        // The window's shape at the pictures' scale.
        const double k = shown_scale_ / scale;
        // For pictures shown at 1.5 in a window whose scale is 2, k is 0.75 and 800 by 600 is
        // composed at 600 by 450. Neither side may round down to 0.
        const int iw = std::max(1, static_cast<int>(std::lround(w * k)));
        const int ih = std::max(1, static_cast<int>(std::lround(h * k)));
        if (use_interim(iw, ih)) {
            w = iw;
            h = ih;
            // Begun again, so that drawing is laid out in the interim texture's pixels.
            // window_width_ and window_height_ keep the window's own size, which begin_view needs.
            xf_.begin_frame(w, h);
        }
    } else {
        interim_.reset();
    }
    set_renderer_clip(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    queue_.begin_frame(w, h);
    queue_.clear();
}

// Keeps the texture from frame to frame while its size stays the same. False means the caller goes
// on composing at the window's size.
bool sdl_canvas::use_interim(int width, int height) {
    if (!interim_ || width != interim_width_ || height != interim_height_) {
        // In the window's own format, so the stretch onto it is a plain one.
        Uint32 format = SDL_GetWindowPixelFormat(SDL_RenderGetWindow(renderer_));
        if (format == SDL_PIXELFORMAT_UNKNOWN) format = SDL_PIXELFORMAT_ARGB8888;
        interim_.reset(
            SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width, height));
        // With interim_ left null, the next frame that wants one tries again.
        if (!interim_) return false;
        interim_width_ = width;
        interim_height_ = height;
        SDL_SetTextureBlendMode(interim_.get(), SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(interim_.get(), SDL_ScaleModeLinear);
    }
    interim_on_ = SDL_SetRenderTarget(renderer_, interim_.get()) == 0;
    return interim_on_;
}

void sdl_canvas::begin_view(int, const view& v, bool views_on) {
    if (xf_.begin_view(v, views_on)) {
        // The split screen comes or goes: a landscape window turns at once,
        // and its pictures are redone for the new size straight away.
        raster_scale_ = pending_scale_ =
            screen_layout::fit(window_width_, window_height_, views_on).scale;
        // Both scales are set at once and the count cleared, so begin_frame's wait for a steady
        // size is skipped. The scale is worked out from the window's size, not the interim
        // texture's.
        steady_frames_ = 0;
    }
    // Taken only after the transform has begun this view, since the clip is the view's.
    const SDL_Rect clip = to_sdl_rect(xf_.clip());
    queue_.set_clip(&clip);
}

// Queues `c.src` of a texture where the view transform places it.
void sdl_canvas::copy(texture_copy c, double width, double height, double origin_x, double origin_y,
                      double x, double y, double xscale, double yscale, double angle) {
    placement p;
    // Nothing is queued when the transform finds no place for it.
    if (!xf_.place(c.src.w, c.src.h, width, height, origin_x, origin_y, x, y, xscale, yscale, angle,
                   p))
        return;
    c.dst = {static_cast<float>(p.left), static_cast<float>(p.top), static_cast<float>(p.width),
             static_cast<float>(p.height)};
    const int flip = (p.flip_x ? SDL_FLIP_HORIZONTAL : 0) | (p.flip_y ? SDL_FLIP_VERTICAL : 0);
    if (p.straight()) {
        c.angle = 0;
    } else {
        // Only a straight copy may skip blending: a turned one has corners.
        c.opaque = false;
        // SDL turns clockwise for a positive angle, hence the sign.
        c.angle = -p.angle;
        // SDL wants the centre measured from the copy's own corner: a centre at 130 with dst.x at
        // 100 becomes 30.
        c.centre = {static_cast<float>(p.centre_x) - c.dst.x,
                    static_cast<float>(p.centre_y) - c.dst.y};
        c.flip = static_cast<SDL_RendererFlip>(flip);
    }
    queue_.copy(c);
}

void sdl_canvas::image(const image_op& op) {
    if (!op.sprite) return;
    const Uint8 a = alpha_byte(op.alpha);
    if (a == 0) return;
    // A picture drawn this large tries its own sharper texture first; when there is none, the
    // ordinary one below is stretched.
    if (std::max(std::fabs(op.xscale), std::fabs(op.yscale)) > enlarge_above &&
        draw_enlarged(op, a))
        return;
    // The texture is made when the queue draws it: one hidden by a later
    // opaque picture (the backdrop under the title's) is never made.
    image_texture* t = images_.describe(*op.sprite, raster_scale_);
    if (!t || t->blank) return;
    // The cache may answer with a picture of an older scale. Noting it here holds shown_scale_
    // back in the next begin_frame.
    if (t->scale != raster_scale_) stale_ = true;
    // A frame number out of range draws the first or last frame. The cache keeps frames at 1 or
    // more, so the bounds and the divisions below hold.
    const int frame = std::clamp(op.frame, 0, t->frames - 1);
    // Frames are spread over the texture's width as evenly as its pixels allow.
    const int x0 = frame * t->texture_width / t->frames;
    // Worked out as the next frame's x0 is, so frames neither overlap nor leave a gap: 100 pixels
    // in 3 frames split at 33 and 66, the last being 34 wide.
    const int x1 = (frame + 1) * t->texture_width / t->frames;
    texture_copy c;
    // May still be null. The sprite and scale set in image and image_scale say which picture is
    // meant, and flush() hands the queue the cache that makes it.
    c.texture = t->texture.get();
    c.owner = op.sprite;
    c.version = t->scale;
    c.src = {x0, 0, x1 - x0, t->height};
    c.mod = {op.colour.r, op.colour.g, op.colour.b, a};
    // Even a solid picture has to be blended when it is drawn at less than full alpha.
    c.opaque = t->opaque && a == 255;
    c.bands = t->bands;
    c.unblended = t->unblended.get();
    c.image = op.sprite;
    c.image_scale = raster_scale_;
    // The size and origin are the sprite's own, while c.src is in texture pixels, so a picture of
    // an older scale still covers the same area.
    copy(c, op.sprite->width, op.sprite->height, op.sprite->origin_x, op.sprite->origin_y, op.x,
         op.y, op.xscale, op.yscale, op.angle);
}

bool sdl_canvas::draw_enlarged(const image_op& op, Uint8 a) {
    const screen_layout& l = xf_.layout();
    // Two screens of pixels: enough for the largest padlock, and a bound.
    const double most = 2.0 * l.pixel_width * l.pixel_height;
    // The axis stretched more decides, so neither one is short of pixels.
    const double factor = std::max(std::fabs(op.xscale), std::fabs(op.yscale));
    const enlarged_texture* t = enlarged_.get(*op.sprite, raster_scale_, factor, op.alpha, most);
    // Makes image() fall back to the ordinary texture.
    if (!t) return false;
    const int frame = std::clamp(op.frame, 0, t->frames - 1);
    texture_copy c;
    c.texture = t->texture.get();
    c.owner = op.sprite;
    c.version = t->scale;
    // Edges are split as in image(): the width is the next frame's start less this one's.
    c.src = {frame * t->width / t->frames, 0,
             (frame + 1) * t->width / t->frames - frame * t->width / t->frames, t->height};
    c.mod = {op.colour.r, op.colour.g, op.colour.b, a};
    copy(c, op.sprite->width, op.sprite->height, op.sprite->origin_x, op.sprite->origin_y, op.x,
         op.y, op.xscale, op.yscale, op.angle);
    return true;
}

void sdl_canvas::text(const text_op& op) {
    const Uint8 a = alpha_byte(op.alpha);
    if (a == 0) return;
    // The three channels joined by AND give 255 only if each is 255, so anything but pure white
    // counts as tinted.
    const bool tinted = (op.colour.r & op.colour.g & op.colour.b) != 255;
    text_texture* t = texts_.get(op.text, op.font, op.h, raster_scale_, tinted);
    if (!t) return;
    // From texture pixels back to the units of op.x and op.y: 120 pixels at scale 1.5 are 80 wide.
    const double w = t->width / raster_scale_, h = t->height / raster_scale_;
    // The alignment becomes an origin inside the text: a centred text 80 wide is placed by its
    // point at 40, a right-aligned one by its end.
    const double ox = op.h == halign::left ? 0 : op.h == halign::center ? w / 2 : w;
    const double oy = op.v == valign::top ? 0 : op.v == valign::middle ? h / 2 : h;
    texture_copy c;
    c.texture = t->texture.get();
    c.version = static_cast<double>(t->serial);
    c.src = {0, 0, t->width, t->height};
    c.mod = {op.colour.r, op.colour.g, op.colour.b, a};
    copy(c, w, h, ox, oy, op.x, op.y, 1, 1, 0);
}

void sdl_canvas::rect(const rect_op& op) {
    const Uint8 a = alpha_byte(op.alpha);
    if (a == 0) return;
    const std::array<point, 4> corners = xf_.rect_corners(op);
    const SDL_Color colour{op.colour.r, op.colour.g, op.colour.b, a};
    // At a right angle the box's edges still run along the pixel rows and columns, so a plain fill
    // does. Any other angle needs triangles.
    if (right_angle(xf_.view_angle())) {
        double x1 = corners[0].x, x2 = x1, y1 = corners[0].y, y2 = y1;
        // A turned view changes which corner is the top left one, so all four are compared.
        for (const point& p : corners) {
            x1 = std::min(x1, p.x);
            x2 = std::max(x2, p.x);
            y1 = std::min(y1, p.y);
            y2 = std::max(y2, p.y);
        }
        const SDL_FRect r{static_cast<float>(x1), static_cast<float>(y1),
                          static_cast<float>(x2 - x1), static_cast<float>(y2 - y1)};
        queue_.fill(r, colour);
        return;
    }
    std::array<SDL_Vertex, 4> v{};
    for (std::size_t i = 0; i < 4; ++i) {
        v[i].position = {static_cast<float>(corners[i].x), static_cast<float>(corners[i].y)};
        v[i].color = colour;
    }
    // Two triangles sharing the diagonal from corner 0 to corner 2, which works only while the
    // corners come in order round the box.
    constexpr std::array<int, 6> index{0, 1, 2, 0, 2, 3};
    queue_.geometry(v, index);
}

// Builds the ring as a closed strip of 40 pieces between two outlines. Even vertices lie on the
// outer one and odd ones on the inner, and each axis has its own zoom.
void sdl_canvas::ring(const ring_op& op) {
    const ring_shape shape = ring_at(op);
    const Uint8 a = shape.alpha;
    if (a == 0) return;
    const double outer = shape.outer, inner = shape.inner;
    const view_transform::axes k = xf_.zoom();
    const point c = xf_.to_pixels(op.x, op.y);
    constexpr int segments = 40;
    std::array<SDL_Vertex, 2 * segments> v{};
    std::array<int, 6 * segments> index{};
    for (int i = 0; i < segments; ++i) {
        const double angle = 2 * std::numbers::pi * i / segments;
        const double cx = std::cos(angle), cy = std::sin(angle);
        auto& o = v[static_cast<std::size_t>(2 * i)];
        auto& n = v[static_cast<std::size_t>(2 * i + 1)];
        o.position = {static_cast<float>(c.x + cx * outer * k.kx),
                      static_cast<float>(c.y + cy * outer * k.ky)};
        n.position = {static_cast<float>(c.x + cx * inner * k.kx),
                      static_cast<float>(c.y + cy * inner * k.ky)};
        o.color = n.color = {255, 255, 255, a};
        // The last piece joins the first: for i = 39, j is 0 and the triangles are 78, 0, 79 and
        // 79, 0, 1.
        const int j = (i + 1) % segments;
        const std::array<int, 6> quad{2 * i, 2 * j, 2 * i + 1, 2 * i + 1, 2 * j, 2 * j + 1};
        std::copy(quad.begin(), quad.end(), index.begin() + 6 * i);
    }
    queue_.geometry(v, index);
}

rgb sdl_canvas::pixel(double x, double y) {
    // What is drawn so far must be on the surface to be read.
    flush();
    const point p = xf_.to_pixels(x, y);
    const int px = static_cast<int>(std::floor(p.x)), py = static_cast<int>(std::floor(p.y));
    const screen_layout& l = xf_.layout();
    // A point outside the layout reads as black, as does a failed read below.
    if (px < 0 || py < 0 || px >= l.pixel_width || py >= l.pixel_height) return black;
    const SDL_Rect r{px, py, 1, 1};
    Uint32 value = 0;
    // Between frames composed on the interim texture, the frame is read
    // where it was composed, at the layout's pixels.
    SDL_Texture* was = SDL_GetRenderTarget(renderer_);
    if (interim_on_ && was != interim_.get()) SDL_SetRenderTarget(renderer_, interim_.get());
    const int read = SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, &value, 4);
    if (interim_on_ && was != interim_.get()) SDL_SetRenderTarget(renderer_, was);
    if (read != 0) return black;
    // The value is laid out as alpha, red, green, blue from the top byte down: 0xff204060 gives
    // 0x20, 0x40 and 0x60, and the alpha is dropped.
    return {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value)};
}

// May run more than once in a frame, as pixel() calls it too.
void sdl_canvas::flush() {
    queue_.flush(renderer_, turned_ ? &*turned_ : nullptr, &images_);
}

void sdl_canvas::end_frame() {
    // Comes first, because the outline and the stretch below go straight to the renderer and must
    // land after the queued drawing.
    flush();
    if (show_banner_area_ && banner_.shown()) {
        const auto& b = *banner_.shown();
        const screen_layout& l = xf_.layout();
        const point p = l.to_pixels({b.x, b.y});
        const point q = l.to_pixels({b.x + banner_width, b.y + banner_height});
        // In a turned layout the second corner may lie left of or above the first, so the smaller
        // coordinate and the absolute distance are used.
        const double left = std::min(p.x, q.x), top = std::min(p.y, q.y);
        const double width = std::fabs(q.x - p.x), height = std::fabs(q.y - p.y);
        SDL_SetRenderDrawColor(renderer_, 255, 0, 200, 255);
        // Two pixels thick, inside the area, so it shows on any scale.
        for (int i = 0; i < 2; ++i) {
            // The second outline lies one pixel further in on every side: 100 by 50 is followed by
            // 98 by 48.
            const SDL_FRect r{static_cast<float>(left) + i, static_cast<float>(top) + i,
                              static_cast<float>(width) - 2 * i,
                              static_cast<float>(height) - 2 * i};
            SDL_RenderDrawRectF(renderer_, &r);
        }
    }
    if (interim_on_) {
        // The null target is the window here, as begin_frame uses the interim texture only without
        // an own target. interim_on_ stays set, so pixel() can still find the frame's pixels
        // before the next one begins.
        SDL_SetRenderTarget(renderer_, nullptr);
        set_renderer_clip(renderer_, nullptr);
        SDL_RenderCopy(renderer_, interim_.get(), nullptr, nullptr);
    }
    // The queue's copies hold plain pointers to the text textures, so the cache ends its frame
    // only after the flush has drawn them.
    texts_.end_frame();
    if (turned_) turned_->end_frame();
}

} // namespace sky
