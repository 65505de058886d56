// SKYZUPO: tap to flap, pass the walls, keep your record.
#include "app/cli.hpp"
#include "app/headless.hpp"
#include "app/stop_signal.hpp"
#include "app/windowed_game.hpp"

int main(int argc, char** argv) {
    const sky::cli_result cli = sky::parse_command_line(argc, argv);
    if (cli.exit_status) return *cli.exit_status;
    // Before SDL starts: it leaves a handler that is already there alone.
    sky::catch_stop_signals();
    if (cli.options.headless) return sky::run_headless(cli.options);
    return sky::run_windowed_game(cli.options);
}
