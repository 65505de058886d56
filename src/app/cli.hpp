#pragma once
// The command line. Bad input is reported once, clearly, with exit status 2,
// before anything runs.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sky {

struct screenshot_at {
    std::int64_t frame = 0;
    std::filesystem::path file;
};

struct cli_options {
    bool headless = false;
    std::int64_t frames = 0;
    std::optional<std::uint64_t> seed;
    std::optional<std::filesystem::path> data_dir;
    std::optional<std::filesystem::path> input;
    std::optional<std::filesystem::path> trace;
    std::optional<std::filesystem::path> record; // a replay of this run
    std::optional<std::filesystem::path> replay; // played in the window
    bool trace_draw = false;
    bool fullscreen = false;
    std::optional<int> window_width, window_height;
    bool mute = false;
    bool show_banner_area = false;
    std::vector<screenshot_at> screenshots;
};

struct cli_result {
    cli_options options;
    // Set when the program should end now (help, version or an error),
    // with this status; the message is already printed.
    std::optional<int> exit_status;
};

cli_result parse_command_line(int argc, const char* const* argv);

} // namespace sky
