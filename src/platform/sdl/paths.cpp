/*
 * Finds the folder of images and the folder of records, and hands out the stores that keep those
 * records. The images' folder comes from an environment variable when set, else from a search that
 * starts at the folder SDL reports. data_folder settles its folder once, when built; after that
 * open() gives a store on a file there, or one in memory.
 */
#include "platform/sdl/paths.hpp"

#include <cstdlib>
#include <iostream>
#include <system_error>

#include <SDL.h>

#include "platform/sdl/background_ini_file.hpp"
#include "platform/services/data_dir.hpp"
#include "platform/services/ini_store.hpp"

namespace sky {

std::filesystem::path find_asset_dir(const std::filesystem::path& binary_dir) {
    // The install's data folder as seen from its binary folder ("../share/skyzupo").
    const std::filesystem::path installed = binary_dir / SKYZUPO_DATA_FROM_BINARY;
    // With an error code, a folder that cannot be looked at counts as not there instead of
    // throwing.
    std::error_code ec;
    for (const auto& dir : {binary_dir, installed})
        if (std::filesystem::is_directory(dir / "images", ec)) return dir.lexically_normal();
    return binary_dir;
}

std::filesystem::path asset_dir() {
    // A variable set to nothing counts as unset. Any other value is used as it stands, without
    // looking for images in it.
    if (const char* env = std::getenv("SKYZUPO_ASSETS"); env && *env) return env;
    char* base = SDL_GetBasePath();
    if (!base) return find_asset_dir(std::filesystem::current_path());
    const std::filesystem::path dir(base);
    SDL_free(base);
    return find_asset_dir(dir);
}

std::optional<std::filesystem::path> default_data_dir(std::string& why) {
    std::optional<std::filesystem::path> dir = default_data_dir_name(why);
    if (!dir) return dir;
    std::error_code error;
    // Its result is false for a folder that already exists too, so only the error code tells a
    // failure.
    std::filesystem::create_directories(*dir, error);
    if (error) {
        why = "cannot make " + dir->string() + ": " + error.message();
        return std::nullopt;
    }
    return dir;
}

std::filesystem::path font_file() {
    return SKYZUPO_FONT_PATH;
}

} // namespace sky

namespace sky {

namespace {

// Records kept for this run only.
class unsaved_store final : public storage {
  public:
    double read(std::string_view section, std::string_view key, double fallback) override {
        return store_.read(section, key, fallback);
    }
    void write(std::string_view section, std::string_view key, double value,
               merge_rule rule) override {
        store_.write(section, key, value, rule);
    }

  private:
    // Must stay above store_, which is built from it: members are made in the order they are
    // declared.
    memory_slot slot_;
    ini_store store_{slot_};
};

} // namespace

data_folder::data_folder(std::optional<std::filesystem::path> dir) {
    // A folder given by the caller is taken as it is; only the default one is created here.
    if (!dir) dir = default_data_dir(why_);
    if (dir) dir_ = *dir;
}

std::unique_ptr<storage> data_folder::open(std::string_view name) {
    if (dir_.empty()) {
        std::cerr << "skyzupo: warning: no data folder for " << name << " (" << why_
                  << "); playing without saving\n";
        return std::make_unique<unsaved_store>();
    }
    return std::make_unique<background_ini_file>(dir_ / name);
}

} // namespace sky
