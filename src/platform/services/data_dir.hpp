#pragma once
// Where the desktop keeps the user's records by default: under
// $XDG_DATA_HOME, else ~/.local/share, the folder "mossworks/skyzupo" (the
// place SDL's per-app preference path names). Nothing when neither is set
// to an absolute path, with the reason in `why`. Only names it; nothing is
// made (see data_folder for that).
#include <filesystem>
#include <optional>
#include <string>

namespace sky {

std::optional<std::filesystem::path> default_data_dir_name(std::string& why);

} // namespace sky
