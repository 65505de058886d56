// The headless game under node: the same command line and trace as the
// desktop's --headless runs, for checking that the WebAssembly build plays
// the same frames. It draws nowhere, so it takes no screenshots.
#include <iostream>

#include "app/cli.hpp"
#include "app/headless.hpp"
#include "platform/services/ini_file.hpp"

int main(int argc, char** argv) {
    const sky::cli_result cli = sky::parse_command_line(argc, argv);
    if (cli.exit_status) return *cli.exit_status;
    if (!cli.options.headless) {
        std::cerr << "skyzupo: this build only runs --headless\n";
        return 2;
    }
    sky::headless_platform p;
    p.open_screen = [](const sky::cli_options&, std::string& error) {
        error = "screenshots need the desktop build";
        return std::unique_ptr<sky::window_host>();
    };
    p.open_store = [](const sky::cli_options& o,
                      std::string_view name) -> std::unique_ptr<sky::storage> {
        // Without --data-dir the records sit in the working folder.
        const std::filesystem::path dir = o.data_dir ? *o.data_dir : ".";
        return std::make_unique<sky::ini_file>(dir / name);
    };
    return sky::run_headless(cli.options, p);
}
