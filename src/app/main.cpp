// SKYZUPO: tap to flap, pass the walls, keep your record.
#include "app/cli.hpp"
#include "app/headless.hpp"
#include "app/windowed_game.hpp"

int main(int argc, char** argv) {
    const sky::cli_result cli = sky::parse_command_line(argc, argv);
    if (cli.exit_status) return *cli.exit_status;
    if (cli.options.headless) return sky::run_headless(cli.options);
    return sky::run_windowed_game(cli.options);
}
