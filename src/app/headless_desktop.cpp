// Headless runs on the desktop: screenshots from SDL's software renderer on
// an offscreen surface, records in INI files.
#include "app/headless.hpp"
#include "platform/sdl/paths.hpp"
#include "platform/sdl/sdl_platform.hpp"

namespace sky {

int run_headless(const cli_options& options) {
    headless_platform p;
    p.open_screen = [](const cli_options& o, std::string& error) -> std::unique_ptr<window_host> {
        sdl_options so;
        so.headless_offscreen = true;
        so.width = o.window_width;
        so.height = o.window_height;
        so.mute = true;
        so.show_banner_area = o.show_banner_area;
        return sdl_platform::open(so, error);
    };
    p.open_store = [](const cli_options& o, std::string_view name) {
        return data_folder(o.data_dir).open(name);
    };
    return run_headless(options, p);
}

} // namespace sky
