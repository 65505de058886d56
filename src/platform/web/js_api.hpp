#pragma once
// The page's side of the web backend (library_*.js): the canvas, the images,
// the text, the sound and local storage, called straight from C++.
#include <cstdint>

extern "C" {
// The canvas's size in device pixels, following the page's size.
void sky_canvas_size(int* width, int* height);
void sky_canvas_begin();
// The frame's drawing is done; while its images are still being read it waits.
void sky_canvas_end();
// Whether a frame waits for its images: no frame should run meanwhile.
int sky_canvas_held();
void sky_canvas_clip(double x, double y, double width, double height);
// Whether the page has the named image, and whether it has read it yet.
int sky_image_exists(const char* name);
int sky_image_ready(const char* name);
// Whether the named image draws nothing at all.
int sky_image_blank(const char* name);
// A raster of the named image at this size; -1 when the page has no such image.
// One made before its image is read is drawn when it is.
int sky_image_raster(const char* name, int width, int height);
void sky_image_free(int raster);
// Lets go of a raster's pixels, keeping its id (it then draws nothing), and
// makes them again at this size.
void sky_image_empty(int raster);
void sky_image_fill(int raster, int width, int height);
// Looks at a few rows of the raster, if it waits to be known opaque or not;
// 0 when it does not.
int sky_image_look(int raster);
// Puts the raster among those to be looked at, if it is not known yet.
void sky_image_look_later(int raster);
// The frame's last kept drawing: its index, or -1; its box and the box it
// hides (NaN when none), x0 y0 x1 y1 each, in `boxes`.
int sky_frame_last(double* boxes);
void sky_draw_image(int raster, int sx, int sy, int sw, int sh, double left, double top,
                    double width, double height, double centre_x, double centre_y, double angle,
                    int flip_x, int flip_y, int r, int g, int b, int alpha);
// The widest line of the text in pixels, and its height, at `pixels` size.
void sky_text_measure(const char* text, int pixels, double* width, double* height);
// The text, `text_width` x `text_height` pixels as measured, set in the box
// (left, top, width, height) and turned by `angle` about the centre point,
// as an image is drawn.
void sky_draw_text(const char* text, int pixels, int align, double text_width, double text_height,
                   double left, double top, double width, double height, double centre_x,
                   double centre_y, double angle, int r, int g, int b, int alpha);
void sky_fill_quad(const double* xy, int r, int g, int b, int alpha);
void sky_fill_ring(double x, double y, double outer_x, double outer_y, double inner_x,
                   double inner_y, int alpha);
// The colour at a device pixel as 0xRRGGBB.
int sky_read_pixel(int x, int y);

int sky_audio_rate();
int sky_audio_add(const char* name, const std::int16_t* samples, int count);
void sky_audio_play(int sound);

// A malloc'd copy of the stored text, or nullptr; free() it. A text longer
// than `limit` bytes is not copied: nullptr, with *too_large set to 1.
char* sky_storage_load(const char* key, int limit, int* too_large);
int sky_storage_save(const char* key, const char* text);
void sky_console_warn(const char* text);

// The game ended (it quit): the page offers to play again.
void sky_game_ended(int status);
void sky_input_start();
// The page's controllers with the standard layout, as they are now: for
// each, up to `max`, its index and the buttons it has down (bit i: the
// layout's button i). Returns how many.
int sky_pads_read(int* ids, int* buttons, int max);
}
