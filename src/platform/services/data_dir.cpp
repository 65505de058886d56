#include "platform/services/data_dir.hpp"

#include <cstdlib>

namespace sky {

std::optional<std::filesystem::path> default_data_dir_name(std::string& why) {
    // As the desktop standard has it: an unset, empty or relative
    // $XDG_DATA_HOME counts as not set.
    auto absolute = [](const char* name) -> std::optional<std::filesystem::path> {
        const char* value = std::getenv(name);
        if (!value || value[0] != '/') return std::nullopt;
        return std::filesystem::path(value);
    };
    if (auto xdg = absolute("XDG_DATA_HOME")) return *xdg / "mossworks" / "skyzupo";
    if (auto home = absolute("HOME")) return *home / ".local" / "share" / "mossworks" / "skyzupo";
    why = "neither XDG_DATA_HOME nor HOME names a folder";
    return std::nullopt;
}

} // namespace sky
