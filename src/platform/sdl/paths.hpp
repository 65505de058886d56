#pragma once
// Where the game finds its images and keeps its record file.
#include <filesystem>
#include <string_view>

namespace sky {

// The folder holding images/<name>.svg: $SKYZUPO_ASSETS when set (for an
// installed copy), otherwise the source tree's assets folder.
std::filesystem::path asset_dir();

// The user's data folder for the record file (SDL's per-app preference
// path, created if missing); the working folder if SDL cannot name one.
std::filesystem::path default_data_dir();

// The font file the build found.
std::filesystem::path font_file();

} // namespace sky
