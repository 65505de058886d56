#include "platform/headless/kept_frame.hpp"

namespace sky {

kept_frame_backend::op& kept_frame_backend::next() {
    if (drawing_count_ == drawing_.size()) drawing_.emplace_back();
    return drawing_[drawing_count_++];
}

void kept_frame_backend::begin_frame() {
    drawing_count_ = 0;
}

void kept_frame_backend::begin_view(int index, const view& v, bool views_on) {
    op& o = next();
    o.kind = op_kind::view;
    o.view_index = index;
    o.v = v;
    o.views_on = views_on;
}

void kept_frame_backend::image(const image_op& i) {
    op& o = next();
    o.kind = op_kind::image;
    o.img = i;
}

void kept_frame_backend::text(const text_op& t) {
    op& o = next();
    o.kind = op_kind::text;
    o.txt = t;
    o.text.assign(t.text);
}

void kept_frame_backend::rect(const rect_op& r) {
    op& o = next();
    o.kind = op_kind::rect;
    o.r = r;
}

void kept_frame_backend::ring(const ring_op& r) {
    op& o = next();
    o.kind = op_kind::ring;
    o.rg = r;
}

// The finished frame becomes the one on screen.
void kept_frame_backend::end_frame() {
    std::swap(drawing_, shown_);
    shown_count_ = drawing_count_;
    drawing_count_ = 0;
    have_shown_ = true;
    shown_rasterised_ = false;
}

void kept_frame_backend::replay(canvas_backend& to) const {
    to.begin_frame();
    for (std::size_t k = 0; k < shown_count_; ++k) {
        const op& o = shown_[k];
        switch (o.kind) {
        case op_kind::view:
            to.begin_view(o.view_index, o.v, o.views_on);
            break;
        case op_kind::image:
            to.image(o.img);
            break;
        case op_kind::text: {
            text_op t = o.txt;
            t.text = o.text;
            to.text(t);
            break;
        }
        case op_kind::rect:
            to.rect(o.r);
            break;
        case op_kind::ring:
            to.ring(o.rg);
            break;
        }
    }
    to.end_frame();
}

rgb kept_frame_backend::pixel(double x, double y) {
    if (!have_shown_) return black; // nothing has been drawn yet
    if (!opened_) {
        opened_ = true;
        raster_ = open_ ? open_() : nullptr;
    }
    if (!raster_) return black;
    if (!shown_rasterised_) {
        replay(*raster_);
        shown_rasterised_ = true;
        ++rasterised_frames_;
    }
    return raster_->pixel(x, y);
}

} // namespace sky
