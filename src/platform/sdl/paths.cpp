#include "platform/sdl/paths.hpp"

#include <cstdlib>

#include <SDL.h>

#include "platform/services/ini_file.hpp"

namespace sky {

std::filesystem::path asset_dir() {
    if (const char* env = std::getenv("SKYZUPO_ASSETS"); env && *env) return env;
    return SKYZUPO_ASSET_DIR;
}

std::filesystem::path default_data_dir() {
    char* pref = SDL_GetPrefPath("mossworks", "skyzupo");
    if (!pref) return std::filesystem::current_path();
    std::filesystem::path dir(pref);
    SDL_free(pref);
    return dir;
}

std::filesystem::path font_file() {
    return SKYZUPO_FONT_PATH;
}

} // namespace sky

namespace sky {

data_folder::data_folder(std::optional<std::filesystem::path> dir)
    : dir_(dir ? *dir : default_data_dir()) {}

std::unique_ptr<storage> data_folder::open(std::string_view name) {
    return std::make_unique<ini_file>(dir_ / name);
}

} // namespace sky
