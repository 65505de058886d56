/*
 * Works out the folders the game reads from and writes to, and opens named stores in the data
 * folder. The asset folder comes from the environment, else from a search starting at the binary's
 * folder; the data folder comes from the caller, else from SDL.
 */
#include "platform/sdl/paths.hpp"

#include <cstdlib>
#include <system_error>

#include <SDL.h>

#include "platform/sdl/background_ini_file.hpp"

namespace sky {

std::filesystem::path find_asset_dir(const std::filesystem::path& binary_dir) {
    // The install's data folder as seen from its binary folder ("../share/skyzupo").
    const std::filesystem::path installed = binary_dir / SKYZUPO_DATA_FROM_BINARY;
    std::error_code ec;
    // With an error_code, a folder that cannot be examined counts as absent instead of throwing.
    for (const auto& dir : {binary_dir, installed})
        if (std::filesystem::is_directory(dir / "images", ec)) return dir.lexically_normal();
    return binary_dir;
}

std::filesystem::path asset_dir() {
    // An empty variable counts as unset; a set one is returned unchecked.
    if (const char* env = std::getenv("SKYZUPO_ASSETS"); env && *env) return env;
    char* base = SDL_GetBasePath();
    if (!base) return find_asset_dir(std::filesystem::current_path());
    const std::filesystem::path dir(base);
    SDL_free(base);
    return find_asset_dir(dir);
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
    return std::make_unique<background_ini_file>(dir_ / name);
}

} // namespace sky
