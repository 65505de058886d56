#include "platform/sdl/turned_copy.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sky {

namespace {

// Three seconds unturned and a picture's pixels go.
constexpr std::int64_t keep_frames = 90;

// Where SDL puts a turned picture w x h and how it samples it: the box (from
// the picture's top-left) holding the turned centres of its corner pixels,
// and the sine and cosine it steps with. Computed as SDL computes them, so
// the same pixels come out.
struct sdl_turn {
    SDL_Rect box{};
    int quarter = -1; // 0 to 3 quarter turns, or -1 for any other angle
    double sine = 0, cosine = 0;
};

sdl_turn plan_turn(int w, int h, double angle, SDL_FPoint centre) {
    const double radians = angle * (std::numbers::pi / 180.0);
    const double s = std::sin(radians), c = std::cos(radians);
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    bool first = true;
    for (const auto& [px, py] : {std::pair{0.5, 0.5}, std::pair{w - 0.5, 0.5},
                                 std::pair{0.5, h - 0.5}, std::pair{w - 0.5, h - 0.5}}) {
        const double sx = px - centre.x, sy = py - centre.y;
        const double x = c * sx - s * sy + centre.x, y = s * sx + c * sy + centre.y;
        x1 = first ? x : std::min(x1, x);
        x2 = first ? x : std::max(x2, x);
        y1 = first ? y : std::min(y1, y);
        y2 = first ? y : std::max(y2, y);
        first = false;
    }
    sdl_turn t;
    const int minx = static_cast<int>(std::floor(x1)), maxx = static_cast<int>(std::ceil(x2));
    const int miny = static_cast<int>(std::floor(y1)), maxy = static_cast<int>(std::ceil(y2));
    t.box = {minx, miny, maxx - minx, maxy - miny};
    t.sine = -s; // SDL steps the other way round
    t.cosine = c;
    const int q = static_cast<int>(angle / 90);
    if (q == angle / 90) {
        t.quarter = ((q % 4) + 4) % 4;
        t.box.w = t.quarter & 1 ? h : w;
        t.box.h = t.quarter & 1 ? w : h;
    }
    return t;
}

// Linear between two pixels by `f` of 256, all four channels at once: red
// with blue and alpha with green, each in its own 16 bits.
inline std::uint32_t mix(std::uint32_t p, std::uint32_t q, std::uint32_t f) {
    const std::uint32_t g = 256 - f;
    const std::uint32_t rb = (((p & 0xff00ffu) * g + (q & 0xff00ffu) * f) >> 8) & 0xff00ffu;
    const std::uint32_t ag =
        (((p >> 8) & 0xff00ffu) * g + ((q >> 8) & 0xff00ffu) * f) & 0xff00ff00u;
    return rb | ag;
}

std::uint32_t at(const pixel_view& v, int x, int y) {
    return v.pixels[static_cast<std::ptrdiff_t>(y) * v.pitch + x];
}

// A whole number of quarter turns moves pixels and blends none.
void quarter_turn(const pixel_view& from, int quarter, bool fx, bool fy, const SDL_Rect& box,
                  pixel_target out) {
    const int w = from.width, h = from.height;
    for (int y = 0; y < box.h; ++y) {
        std::uint32_t* row = out.pixels + static_cast<std::ptrdiff_t>(y) * out.pitch;
        for (int x = 0; x < box.w; ++x) {
            int sx = x, sy = y; // turned clockwise by `quarter`
            if (quarter == 1) {
                sx = y;
                sy = h - 1 - x;
            } else if (quarter == 2) {
                sx = w - 1 - x;
                sy = h - 1 - y;
            } else if (quarter == 3) {
                sx = w - 1 - y;
                sy = x;
            }
            if (fx) sx = w - 1 - sx;
            if (fy) sy = h - 1 - sy;
            row[x] = at(from, sx, sy);
        }
    }
}

// One channel of SDL's smoothing, in its 16.16 steps.
inline int lerp16(int a, int b, int f) {
    return ((((b - a) * f) >> 16) + a) & 0xff;
}

inline std::uint32_t smooth_channel(std::uint32_t c00, std::uint32_t c01, std::uint32_t c10,
                                    std::uint32_t c11, int ex, int ey, int shift) {
    auto ch = [shift](std::uint32_t p) { return static_cast<int>((p >> shift) & 0xff); };
    const int t1 = lerp16(ch(c00), ch(c01), ex), t2 = lerp16(ch(c10), ch(c11), ex);
    return static_cast<std::uint32_t>(((((t2 - t1) * ey) >> 16) + t1) & 0xff) << shift;
}

#if defined(__SSE2__)
// The same steps on four channels at once, in 16-bit lanes. For a 16-bit
// fraction f, (d * f) >> 16 is the high half of d times f read as signed,
// plus d where f's top bit is set: floor(d * (f - 65536) / 65536) + d.
inline __m128i lerp_lanes(__m128i a, __m128i b, int f) {
    const __m128i d = _mm_sub_epi16(b, a);
    const __m128i high = _mm_mulhi_epi16(d, _mm_set1_epi16(static_cast<short>(f)));
    const __m128i top = _mm_and_si128(d, _mm_set1_epi16(static_cast<short>(-(f >> 15))));
    return _mm_add_epi16(a, _mm_add_epi16(high, top));
}
#endif

inline std::uint32_t smooth(std::uint32_t c00, std::uint32_t c01, std::uint32_t c10,
                            std::uint32_t c11, int ex, int ey) {
    // Four equal pixels smooth to themselves: most of a flat picture, and
    // all of its clear margins.
    if (c00 == c01 && c00 == c10 && c00 == c11) return c00;
#if defined(__SSE2__)
    // The top pair in the low four lanes, the bottom pair in the high four:
    // both rows across in one step, then down.
    const __m128i zero = _mm_setzero_si128();
    auto pair = [&](std::uint32_t top, std::uint32_t bottom) {
        return _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(top)),
                                                    _mm_cvtsi32_si128(static_cast<int>(bottom))),
                                 zero);
    };
    const __m128i across = lerp_lanes(pair(c00, c10), pair(c01, c11), ex & 0xffff);
    const __m128i down = lerp_lanes(across, _mm_unpackhi_epi64(across, across), ey & 0xffff);
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(down, down)));
#else
    return smooth_channel(c00, c01, c10, c11, ex, ey, 0) |
           smooth_channel(c00, c01, c10, c11, ex, ey, 8) |
           smooth_channel(c00, c01, c10, c11, ex, ey, 16) |
           smooth_channel(c00, c01, c10, c11, ex, ey, 24);
#endif
}

} // namespace

SDL_Rect turned_box(const SDL_Rect& dst, double angle, SDL_FPoint centre) {
    const SDL_Rect b = plan_turn(dst.w, dst.h, angle, centre).box;
    return {dst.x + b.x, dst.y + b.y, b.w, b.h};
}

namespace {

// One row of a turned picture, stepping through the picture in 16.16 from
// (sx, sy): where all four neighbours of the point lie in the picture it is
// smoothed from them, elsewhere cleared. Along a row those points form one
// run, so only its ends are tested.
template <bool flip_x, bool flip_y>
void turned_row(const pixel_view& from, const SDL_Rect& content, int sx, int sy, int step_x,
                int step_y, int width, std::uint32_t* row) {
    const int sw = from.width - 1, sh = from.height - 1;
    auto column = [sw](int v) { return flip_x ? sw - (v >> 16) : v >> 16; };
    auto line = [sh](int v) { return flip_y ? sh - (v >> 16) : v >> 16; };
    // The point's four neighbours, columns dx and dx + 1 of rows dy and
    // dy + 1, lie in the picture and reach its content. Each test holds on
    // one side of a point moving along the row: together, on one run.
    auto inside = [&](int x) {
        const int dx = column(sx + x * step_x), dy = line(sy + x * step_y);
        return dx > -1 && dy > -1 && dx < sw && dy < sh && dx + 1 >= content.x &&
               dx < content.x + content.w && dy + 1 >= content.y && dy < content.y + content.h;
    };
    int first = 0, last = width;
    while (first < last && !inside(first))
        row[first++] = 0;
    while (last > first && !inside(last - 1))
        row[--last] = 0;
    int vx = sx + first * step_x, vy = sy + first * step_y;
    for (int x = first; x < last; ++x, vx += step_x, vy += step_y) {
        const std::uint32_t* p =
            from.pixels + static_cast<std::ptrdiff_t>(line(vy)) * from.pitch + column(vx);
        std::uint32_t c00 = p[0], c01 = p[1], c10 = p[from.pitch], c11 = p[from.pitch + 1];
        if constexpr (flip_x) {
            std::swap(c00, c01);
            std::swap(c10, c11);
        }
        if constexpr (flip_y) {
            std::swap(c00, c10);
            std::swap(c01, c11);
        }
        row[x] = smooth(c00, c01, c10, c11, vx & 0xffff, vy & 0xffff);
    }
}

} // namespace

SDL_Rect content_bounds(const pixel_view& v) {
    int left = v.width, right = 0, top = v.height, bottom = 0;
    for (int y = 0; y < v.height; ++y) {
        const std::uint32_t* row = v.pixels + static_cast<std::ptrdiff_t>(y) * v.pitch;
        int x = 0;
        while (x < v.width && (row[x] >> 24) == 0)
            ++x;
        if (x == v.width) continue;
        int end = v.width;
        while ((row[end - 1] >> 24) == 0)
            --end;
        left = std::min(left, x);
        right = std::max(right, end);
        top = std::min(top, y);
        bottom = y + 1;
    }
    if (right <= left) return {0, 0, 0, 0};
    return {left, top, right - left, bottom - top};
}

void sample_turned(const pixel_view& from, double angle, SDL_FPoint centre, SDL_RendererFlip flip,
                   pixel_target out, const SDL_Rect* content) {
    const sdl_turn t = plan_turn(from.width, from.height, angle, centre);
    const bool fx = (flip & SDL_FLIP_HORIZONTAL) != 0, fy = (flip & SDL_FLIP_VERTICAL) != 0;
    if (t.quarter >= 0) {
        quarter_turn(from, t.quarter, fx, fy, t.box, out);
        return;
    }
    const int isin = static_cast<int>(t.sine * 65536.0),
              icos = static_cast<int>(t.cosine * 65536.0);
    const int cx = static_cast<int>(centre.x * 65536.0), cy = static_cast<int>(centre.y * 65536.0);
    constexpr int half = 1 << 15;
    const SDL_Rect shown = content ? *content : SDL_Rect{0, 0, from.width, from.height};
    auto* const row_of = fx ? (fy ? &turned_row<true, true> : &turned_row<true, false>)
                            : (fy ? &turned_row<false, true> : &turned_row<false, false>);
    for (int y = 0; y < t.box.h; ++y) {
        std::uint32_t* row = out.pixels + static_cast<std::ptrdiff_t>(y) * out.pitch;
        const double src_x = static_cast<double>(t.box.x) + 0.5 - centre.x;
        const double src_y = static_cast<double>(t.box.y) + y + 0.5 - centre.y;
        const int sdx = static_cast<int>((icos * src_x - isin * src_y) + cx - half);
        const int sdy = static_cast<int>((isin * src_x + icos * src_y) + cy - half);
        row_of(from, shown, sdx, sdy, icos, isin, t.box.w, row);
    }
}

turned_copies::turned_copies(SDL_Renderer* renderer) : renderer_(renderer) {}

turned_copies::source* turned_copies::pixels_of(const texture_copy& c) {
    SDL_Texture* texture = c.texture;
    int w = 0, h = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0 || w <= 0 || h <= 0)
        return nullptr;
    auto it = sources_.find(texture);
    if (it != sources_.end() && it->second.owner == c.owner && it->second.version == c.version &&
        it->second.width == w && it->second.height == h) {
        it->second.last_used = frame_;
        return &it->second;
    }
    // Read the texture back once: copy it as it is onto a target of its
    // size and read that.
    texture_ptr target(
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
    if (!target) return nullptr;
    SDL_Texture* was = SDL_GetRenderTarget(renderer_);
    // Switching the target away from a texture and back loses its clip.
    SDL_Rect clip{};
    const bool clipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
    if (clipped) SDL_RenderGetClipRect(renderer_, &clip);
    source s;
    s.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    bool ok = SDL_SetRenderTarget(renderer_, target.get()) == 0;
    if (ok) {
        SDL_SetTextureBlendMode(target.get(), SDL_BLENDMODE_NONE);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        ok = SDL_RenderCopy(renderer_, texture, nullptr, nullptr) == 0 &&
             SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s.pixels.data(),
                                  w * 4) == 0;
    }
    SDL_SetRenderTarget(renderer_, was);
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    if (!ok) return nullptr;
    s.width = w;
    s.height = h;
    s.owner = c.owner;
    s.version = c.version;
    s.last_used = frame_;
    return &(sources_[texture] = std::move(s));
}

SDL_Texture* turned_copies::scratch(int kind, int width, int height) {
    scratch_texture& s = scratch_[static_cast<std::size_t>(kind)];
    if (!s.texture || width > s.width || height > s.height) {
        // Grown a little past the need, so a picture turning does not
        // remake it each time its box widens by a pixel.
        const int w = std::max(width + width / 4, s.width);
        const int h = std::max(height + height / 4, s.height);
        s.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_STREAMING, w, h));
        if (!s.texture) return nullptr;
        s.width = w;
        s.height = h;
        SDL_SetTextureBlendMode(s.texture.get(), SDL_BLENDMODE_BLEND);
    }
    return s.texture.get();
}

const SDL_Rect& turned_copies::content_of(source& s, const SDL_Rect& part) {
    for (const auto& [p, bounds] : s.contents)
        if (p.x == part.x && p.y == part.y && p.w == part.w && p.h == part.h) return bounds;
    const pixel_view v{s.pixels.data() + static_cast<std::ptrdiff_t>(part.y) * s.width + part.x,
                       part.w, part.h, s.width};
    return s.contents.emplace_back(part, content_bounds(v)).second;
}

const turned_copies::stretch* turned_copies::stretched(const texture_copy& c, const source& s,
                                                       int w, int h) {
    const stretch_key key{c.texture, c.owner, c.version, c.src.x, c.src.y, c.src.w, c.src.h, w, h};
    auto it = stretches_.find(key);
    if (it != stretches_.end()) {
        it->second.last_used = frame_;
        return &it->second;
    }
    // Bilinear, on the colours as they are, from pixel centre to centre.
    stretch out;
    out.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    out.last_used = frame_;
    const SDL_Rect& r = c.src;
    for (int y = 0; y < h; ++y) {
        const double fy = std::clamp((y + 0.5) * r.h / h - 0.5, 0.0, r.h - 1.0);
        const int y0 = static_cast<int>(fy), y1 = std::min(y0 + 1, r.h - 1);
        const auto wy = static_cast<std::uint32_t>((fy - y0) * 256);
        for (int x = 0; x < w; ++x) {
            const double fx = std::clamp((x + 0.5) * r.w / w - 0.5, 0.0, r.w - 1.0);
            const int x0 = static_cast<int>(fx), x1 = std::min(x0 + 1, r.w - 1);
            const auto wx = static_cast<std::uint32_t>((fx - x0) * 256);
            auto px = [&](int sx, int sy) {
                return s.pixels[static_cast<std::size_t>(r.y + sy) * s.width + r.x + sx];
            };
            out.pixels[static_cast<std::size_t>(y) * w + x] =
                mix(mix(px(x0, y0), px(x1, y0), wx), mix(px(x0, y1), px(x1, y1), wx), wy);
        }
    }
    out.content = content_bounds({out.pixels.data(), w, h, w});
    return &(stretches_[key] = std::move(out));
}

bool turned_copies::draw(const texture_copy& c) {
    const SDL_Rect dst{static_cast<int>(c.dst.x), static_cast<int>(c.dst.y),
                       static_cast<int>(c.dst.w), static_cast<int>(c.dst.h)};
    if (dst.w <= 0 || dst.h <= 0 || c.src.w <= 0 || c.src.h <= 0) return true;
    const SDL_Rect box = turned_box(dst, c.angle, c.centre);
    if (box.w <= 0 || box.h <= 0) return true;
    // Nothing of it on the surface: nothing to sample.
    int ow = 0, oh = 0;
    if (SDL_GetRendererOutputSize(renderer_, &ow, &oh) == 0 &&
        (box.x >= ow || box.y >= oh || box.x + box.w <= 0 || box.y + box.h <= 0))
        return true;
    source* s = pixels_of(c);
    if (!s || c.src.x < 0 || c.src.y < 0 || c.src.x + c.src.w > s->width ||
        c.src.y + c.src.h > s->height)
        return false;
    pixel_view frame{s->pixels.data() + static_cast<std::ptrdiff_t>(c.src.y) * s->width + c.src.x,
                     dst.w, dst.h, s->width};
    const SDL_Rect* content = nullptr;
    if (c.src.w != dst.w || c.src.h != dst.h) {
        // Stretched first, then turned, as SDL does; the stretch is kept.
        const stretch* big = stretched(c, *s, dst.w, dst.h);
        frame = {big->pixels.data(), dst.w, dst.h, dst.w};
        content = &big->content;
    } else {
        content = &content_of(*s, c.src);
    }
    const bool tinted = (c.mod.r & c.mod.g & c.mod.b) != 255;
    SDL_Texture* out = scratch((tinted ? 1 : 0) | (c.mod.a != 255 ? 2 : 0), box.w, box.h);
    if (!out) return false;
    const SDL_Rect part{0, 0, box.w, box.h};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(out, &part, &pixels, &pitch) != 0) return false;
    const pixel_target sampled{static_cast<std::uint32_t*>(pixels), pitch / 4};
    sample_turned(frame, c.angle, c.centre, c.flip, sampled, content);
    // A tint or a fade takes SDL's general blender, which works through
    // every pixel, clear ones too; then only the strips of rows where
    // something shows are copied, trimmed to it. A clear pixel changes
    // nothing, so the picture is the same.
    const bool trim = tinted || c.mod.a != 255;
    const std::span<const SDL_Rect> strips =
        trim ? shown_strips(sampled, box.w, box.h) : std::span<const SDL_Rect>{};
    SDL_UnlockTexture(out);
    SDL_SetTextureColorMod(out, c.mod.r, c.mod.g, c.mod.b);
    SDL_SetTextureAlphaMod(out, c.mod.a);
    if (!trim) return SDL_RenderCopy(renderer_, out, &part, &box) == 0;
    bool ok = true;
    for (const SDL_Rect& r : strips) {
        const SDL_Rect to{box.x + r.x, box.y + r.y, r.w, r.h};
        ok = SDL_RenderCopy(renderer_, out, &r, &to) == 0 && ok;
    }
    return ok;
}

std::span<const SDL_Rect> turned_copies::shown_strips(const pixel_target& px, int width,
                                                      int height) {
    constexpr int strip_rows = 8;
    strips_.clear();
    for (int top = 0; top < height; top += strip_rows) {
        const int bottom = std::min(height, top + strip_rows);
        int left = width, right = 0; // the strip's first and past its last shown column
        for (int y = top; y < bottom; ++y) {
            const std::uint32_t* row = px.pixels + static_cast<std::ptrdiff_t>(y) * px.pitch;
            for (int x = 0; x < left; ++x)
                if ((row[x] >> 24) != 0) {
                    left = x;
                    break;
                }
            for (int x = width; x > right; --x)
                if ((row[x - 1] >> 24) != 0) {
                    right = x;
                    break;
                }
        }
        if (right > left) strips_.push_back({left, top, right - left, bottom - top});
    }
    return strips_;
}

void turned_copies::end_frame() {
    ++frame_;
    std::erase_if(sources_,
                  [this](const auto& kv) { return frame_ - kv.second.last_used > keep_frames; });
    std::erase_if(stretches_,
                  [this](const auto& kv) { return frame_ - kv.second.last_used > keep_frames; });
}

} // namespace sky
