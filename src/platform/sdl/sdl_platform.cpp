#include "platform/sdl/sdl_platform.hpp"

#include "platform/sdl/png_file.hpp"

#include <algorithm>
#include <cmath>
#include <thread>

#include "platform/sdl/image_library.hpp"
#include "platform/sdl/video_driver.hpp"
#include "platform/sdl/window_renderer.hpp"
#include "platform/sdl/window_room.hpp"

namespace sky {

namespace {

constexpr const char* title = "SKYZUPO";

std::string no_display(const char* why) {
    return std::string("No display available (") + why +
           "). To run without a window, use --headless.";
}

// About 80% of the desktop's height, in the play area's shape.
void default_window_size(int& w, int& h) {
    // When SDL cannot tell the desktop's size, 600 x 1000 stands in, which gives a height of 800.
    // On a narrow desktop the width decides instead: 360 usable points give a window of 360 x 600.
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) usable = {0, 0, 600, 1000};
    h = std::max(200, static_cast<int>(std::lround(usable.h * 0.8)));
    w = static_cast<int>(std::lround(h * screen_width / screen_height));
    if (usable.w > 0 && w > usable.w) {
        w = usable.w;
        h = static_cast<int>(std::lround(w * screen_height / screen_width));
    }
}

// The menu's icon, for the window's title bar and the task switcher; none
// (the desktop's default) when the file or SDL_image is missing.
surface_ptr window_icon(const std::filesystem::path& file) {
    // Asked of SDL only when it is there: SDL's error text for a missing file
    // would live in this thread's storage, which SDL never frees for a
    // thread it did not make.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return nullptr;
    const image_api* images = image_library();
    SDL_RWops* in = images ? SDL_RWFromFile(file.string().c_str(), "rb") : nullptr;
    if (!in) return nullptr;
    surface_ptr icon(images->load_sized_svg(in, 128, 128));
    SDL_RWclose(in);
    return icon;
}

} // namespace

std::unique_ptr<sdl_platform> sdl_platform::open(const sdl_options& o, std::string& error) {
    std::unique_ptr<sdl_platform> p(new sdl_platform);
    // Draw at the screen's real pixels on every desktop system.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");

    if (!o.headless_offscreen) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = no_display(SDL_GetError());
            return nullptr;
        }
        p->video_ = true;
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
        if (is_unrequested_fallback(driver ? driver : "", requested ? requested : "")) {
            error = no_display((std::string("only SDL's ") + driver + " driver started").c_str());
            return nullptr;
        }
        int w = 0, h = 0;
        default_window_size(w, h);
        if (o.width && o.height) {
            w = *o.width;
            h = *o.height;
        }
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        const window_size fit = size_for_display({w, h});
        p->window_.reset(SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          fit.width, fit.height, flags));
        if (!p->window_) {
            error = no_display(SDL_GetError());
            return nullptr;
        }
        keep_on_display(p->window_.get());
        const std::filesystem::path assets = o.assets.value_or(asset_dir());
        p->images_ = std::make_unique<image_cache>(nullptr, assets / "images");
        // Making the renderer is most of a start: meanwhile one thread reads
        // the pictures' files and queues them to be rasterised, at the scale
        // the window's pixels give, and another opens the fonts for that
        // scale. Nothing else touches the pictures or the fonts until both
        // are joined (on an early return too: before `p` goes).
        SDL_GetWindowSizeInPixels(p->window_.get(), &w, &h);
        const double scale = screen_layout::fit(w, h).scale;
        bool images_started = true;
        surface_ptr icon;
        std::jthread starting([&] {
            if (!o.images.empty()) images_started = p->images_->start(o.images, scale);
            icon = window_icon(assets / "icon.svg");
        });
        std::string font_error;
        std::jthread fonts([&] {
            if (p->open_fonts(font_error)) p->texts_->prepare(scale);
        });
        p->renderer_ = make_window_renderer(p->window_.get());
        if (!p->renderer_) {
            error = std::string("cannot draw in the window: ") + SDL_GetError();
            return nullptr;
        }
        starting.join();
        fonts.join();
        if (icon) SDL_SetWindowIcon(p->window_.get(), icon.get());
        if (!images_started) {
            error = p->images_->error();
            return nullptr;
        }
        if (!font_error.empty()) {
            error = font_error;
            return nullptr;
        }
    } else {
        const int w = std::max(1, o.width.value_or(static_cast<int>(screen_width)));
        const int h = std::max(1, o.height.value_or(static_cast<int>(screen_height)));
        p->offscreen_.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
        if (p->offscreen_) p->renderer_.reset(SDL_CreateSoftwareRenderer(p->offscreen_.get()));
        if (!p->renderer_) {
            error = std::string("cannot make an offscreen picture: ") + SDL_GetError();
            return nullptr;
        }
        if (!p->open_fonts(error)) return nullptr;
    }

    if (p->images_)
        p->images_->use_renderer(p->renderer_.get());
    else
        p->images_ = std::make_unique<image_cache>(p->renderer_.get(),
                                                   o.assets.value_or(asset_dir()) / "images");
    p->texts_->use_renderer(p->renderer_.get());
    // A GPU's back buffer is gone after a present, so a window's frame is
    // composed on a texture that stays; the software renderer's window
    // surface stays as it is, and copying a target to it would cost a
    // full-screen copy a frame.
    const bool own_target = p->window_ && SDL_RenderTargetSupported(p->renderer_.get()) &&
                            !is_software(p->renderer_.get());
    p->canvas_ = std::make_unique<sdl_canvas>(p->renderer_.get(), own_target, *p->images_,
                                              *p->texts_, p->banner_, o.show_banner_area);
    // Opening the device (and loading the mixer) waits for the first frame
    // to be shown: nothing asks for a sound before it, and its loading would
    // only compete with the frame's.
    p->sound_ = std::make_unique<sdl_sound>(o.mute, p->window_ ? sound_start::on_request
                                                               : sound_start::now);
    p->update_geometry();
    return p;
}

bool sdl_platform::open_fonts(std::string& error) {
    const ttf_api* fonts = ttf();
    if (!fonts || fonts->init() != 0) {
        // SDL keeps its last error per thread, so the message is built here, on the thread that
        // failed, and not by open() after the join.
        error = std::string("cannot start the font renderer: ") + SDL_GetError();
        return false;
    }
    ttf_ = true;
    texts_ = std::make_unique<text_cache>(nullptr, font_file());
    return texts_->check(error);
}

sdl_platform::~sdl_platform() {
    // Textures and fonts go before their renderer and libraries.
    canvas_.reset();
    texts_.reset();
    images_.reset();
    sound_.reset();
    renderer_.reset();
    offscreen_.reset();
    window_.reset();
    pads_.stop();
    if (ttf_) ttf()->quit();
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

bool sdl_platform::begin_images(bool (image_cache::*begin)(std::span<const sprite_info>, double),
                                const sprite_table& sprites, std::string& error) {
    int w = 0, h = 0;
    output_size(renderer_.get(), w, h);
    // `begin` is either preload or start; both take the same rows and scale, so only the waiting
    // differs between the two callers.
    if (((*images_).*begin)(sprites.rows(), screen_layout::fit(w, h).scale)) return true;
    error = images_->error();
    return false;
}

bool sdl_platform::load_images(const sprite_table& sprites, std::string& error) {
    return begin_images(&image_cache::preload, sprites, error);
}

bool sdl_platform::start_images(const sprite_table& sprites, std::string& error) {
    return begin_images(&image_cache::start, sprites, error);
}

bool sdl_platform::save_screenshot(const std::filesystem::path& file, std::string& error) {
    int w = 0, h = 0;
    // SDL reads pixels from the current target. That is still the composed texture after
    // present(), so the picture takes the texture's size and not the window's.
    if (canvas_->target()) {
        SDL_QueryTexture(canvas_->target(), nullptr, nullptr, &w, &h);
    } else {
        output_size(renderer_.get(), w, h);
    }
    surface_ptr shot(SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24));
    if (!shot || SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels,
                                      shot->pitch) != 0) {
        error = "cannot read the screen for " + file.string() + ": " + SDL_GetError();
        return false;
    }
    return save_png_file(shot.get(), file, error);
}

void sdl_platform::update_geometry() {
    // Offscreen, ww and wh stay 0 and the pixel size is used for both, so positions are not
    // scaled.
    int ww = 0, wh = 0, pw = 0, ph = 0;
    output_size(renderer_.get(), pw, ph);
    if (window_) SDL_GetWindowSize(window_.get(), &ww, &wh);
    // A touch lands on what the last frame showed, turned or not.
    input_.set_geometry(ww > 0 ? ww : pw, wh > 0 ? wh : ph,
                        screen_layout::fit(pw, ph, canvas_ && canvas_->views_shown()));
}

void sdl_platform::toggle_fullscreen() {
    if (!window_) return;
    // SDL's desktop fullscreen flag contains this bit, so the test recognises the mode set here
    // and at the start.
    const bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool sdl_platform::pump_events(input_state& in) {
    bool open = true;
    update_geometry();
    // The controllers wait for the first frame to be shown, as the sound
    // device does: the plugged-in ones arrive as events once they open.
    if (window_ && presented_ && !pads_.started()) pads_.start();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            open = false;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                paused_ = true;
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SHOWN:
                paused_ = false;
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                // SDL's software renderer would make the window's new surface
                // in the next frame and touch its pages as it draws: made and
                // cleared here, as the event wakes the game between frames,
                // that waits for the display no longer holds up the frame.
                if (window_ && is_software(renderer_.get()))
                    if (SDL_Surface* s = SDL_GetWindowSurface(window_.get())) {
                        SDL_FillRect(s, nullptr, 0);
                        surface_blank_ = true;
                    }
                update_geometry();
                break;
            case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                update_geometry();
                break;
            case SDL_WINDOWEVENT_EXPOSED:
                // Until a frame is drawn there is nothing to show again (the
                // first frame comes straight after the window appears), nor
                // after a resize cleared the surface: that would flash black.
                if (presented_ && !surface_blank_) present();
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                input_.release_all(in);
                pads_.release_all(in);
                break;
            case SDL_WINDOWEVENT_CLOSE:
                open = false;
                break;
            default:
                break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (is_fullscreen_toggle(e.key)) {
                if (e.type == SDL_KEYDOWN && !e.key.repeat) toggle_fullscreen();
                break;
            }
            input_.handle(e, in);
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            pads_.handle(e, in);
            break;
        default:
            input_.handle(e, in);
            break;
        }
    }
    return open;
}

void sdl_platform::wait_events(int ms) {
    // With a null event SDL leaves what arrived in the queue, where the next pump_events() finds
    // it.
    SDL_WaitEventTimeout(nullptr, ms);
}

void sdl_platform::present() {
    presented_ = true;
    surface_blank_ = false;
    if (!window_) {
        // Offscreen the picture is already in place once the queue is drawn.
        SDL_RenderFlush(renderer_.get());
        return;
    }
    if (SDL_Texture* t = canvas_->target()) {
        SDL_SetRenderTarget(renderer_.get(), nullptr);
        SDL_RenderSetClipRect(renderer_.get(), nullptr);
        SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
        SDL_RenderClear(renderer_.get());
        SDL_RenderCopy(renderer_.get(), t, nullptr, nullptr);
        SDL_RenderPresent(renderer_.get());
        canvas_->restore_target();
    } else {
        SDL_RenderPresent(renderer_.get());
    }
    sound_->start_opening();
}

} // namespace sky
