#include "app/stop_signal.hpp"

#include <csignal>
#include <initializer_list>

namespace sky {

namespace {

// A signal handler can reach nothing but a flag of this type: this is the
// one piece of state that has to live outside the world.
volatile std::sig_atomic_t stop_flag = 0;

extern "C" void on_stop_signal(int sig) {
    if (stop_flag == 0) {
        stop_flag = 1;
        return;
    }
    // A second stop, of whatever kind: the loop could not get there (a lock
    // waited on, a pipe that takes nothing), so the system's own way ends it.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(sig, &fallback, nullptr);
    raise(sig);
}

} // namespace

void catch_stop_signals() {
    struct sigaction action {};
    action.sa_handler = on_stop_signal;
    sigemptyset(&action.sa_mask);
    // A write or a wait the signal lands in goes on: the first stop is seen
    // between frames, and must not fail the screenshot or trace being written.
    action.sa_flags = SA_RESTART;
    // One stop handled at a time: the second one, whichever it is, sees the first's flag.
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        sigaddset(&action.sa_mask, sig);
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        sigaction(sig, &action, nullptr);
    // A reader that goes away (a trace piped into `head`) is a write error
    // like any other: it ends the run with a message, after the last save,
    // instead of killing the game mid-save.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);
}

bool stop_requested() {
    return stop_flag != 0;
}

} // namespace sky
