#pragma once
// Where the game finds its images and keeps its records.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/window/window_host.hpp"

namespace sky {

// The folder holding images/<name>.svg. $SKYZUPO_ASSETS when set; otherwise
// found from the game's own folder (see find_asset_dir), so a build or an
// install keeps working wherever it is moved.
std::filesystem::path asset_dir();

// From the folder the binary is in: images beside it (a build folder, or an
// unpacked copy), else under the install prefix's share folder. Neither
// there: the folder beside the binary, so the error names a real place.
std::filesystem::path find_asset_dir(const std::filesystem::path& binary_dir);

// The user's data folder for the record file (default_data_dir_name),
// created if missing; nothing when it cannot be, with the reason in `why`.
std::optional<std::filesystem::path> default_data_dir(std::string& why);

// The font file the build found.
std::filesystem::path font_file();

// The desktop's stores: INI files in a folder (the user's data folder when
// none is given), each replaced atomically once for a frame's writes, off the
// frame's thread (background_ini_file.hpp). With no data folder to be had,
// stores live in memory only, after one warning: the game plays, and never
// saves into whatever folder it was started in.
class data_folder final : public store_place {
  public:
    explicit data_folder(std::optional<std::filesystem::path> dir = std::nullopt);
    std::unique_ptr<storage> open(std::string_view name) override;
    // Empty when there is no data folder.
    const std::filesystem::path& dir() const { return dir_; }

  private:
    std::filesystem::path dir_;
    std::string why_; // why there is none
};

} // namespace sky
