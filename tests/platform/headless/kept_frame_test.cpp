// The headless backend keeps the last frame and draws it for real only in
// a frame that asks for a pixel, once however many pixels it asks for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/kept_frame.hpp"

namespace sky::test {
namespace {

// A raster backend that remembers what it was asked to draw, and answers a
// pixel with the colour of the last rectangle.
struct fake_raster final : canvas_backend {
    int frames = 0;
    std::vector<std::string> texts;
    rgb last{};
    void begin_frame() override {
        ++frames;
        texts.clear();
    }
    void begin_view(int, const view&, bool) override {}
    void image(const image_op&) override {}
    void text(const text_op& op) override { texts.emplace_back(op.text); }
    void rect(const rect_op& op) override { last = op.colour; }
    void ring(const ring_op&) override {}
    rgb pixel(double, double) override { return last; }
    void end_frame() override {}
};

void draw_frame(canvas_backend& b, rgb colour, std::string words) {
    b.begin_frame();
    b.rect(rect_op{0, 0, 10, 10, colour, 1});
    b.text(text_op{words});
    words.assign(words.size(), '?'); // the caller's text is gone after the call
    b.end_frame();
}

TEST(kept_frame, draws_the_shown_frame_only_when_a_pixel_is_asked_for) {
    fake_raster raster;
    int opened = 0;
    kept_frame_backend kept([&]() -> canvas_backend* {
        ++opened;
        return &raster;
    });
    EXPECT_EQ(kept.pixel(1, 1), black) << "nothing shown yet";
    for (int i = 0; i < 5; ++i)
        draw_frame(kept, {10, 20, 30}, "A LONGER LINE THAN A SHORT STRING HOLDS");
    EXPECT_EQ(opened, 0) << "frames without a pixel read cost no raster";

    EXPECT_EQ(kept.pixel(1, 1), (rgb{10, 20, 30}));
    EXPECT_EQ(kept.pixel(2, 2), (rgb{10, 20, 30}));
    EXPECT_EQ(raster.frames, 1) << "one drawing for every pixel of a frame";
    EXPECT_EQ(raster.texts, (std::vector<std::string>{"A LONGER LINE THAN A SHORT STRING HOLDS"}));

    draw_frame(kept, {200, 100, 0}, "NEXT");
    EXPECT_EQ(raster.frames, 1);
    EXPECT_EQ(kept.pixel(1, 1), (rgb{200, 100, 0})) << "the newest finished frame";
    EXPECT_EQ(raster.frames, 2);
    EXPECT_EQ(opened, 1);
}

TEST(kept_frame, without_a_raster_pixels_read_black) {
    kept_frame_backend kept([]() -> canvas_backend* { return nullptr; });
    draw_frame(kept, {10, 20, 30}, "X");
    EXPECT_EQ(kept.pixel(1, 1), black);
}

} // namespace
} // namespace sky::test
