#include "app/stop_signal.hpp"

#include <csignal>
#include <initializer_list>

namespace sky {

namespace {

// A signal handler can reach nothing but a flag of this type: this is the
// one piece of state that has to live outside the world.
volatile std::sig_atomic_t stop_flag = 0;

extern "C" void on_stop_signal(int) {
    stop_flag = 1;
}

} // namespace

void catch_stop_signals() {
    struct sigaction action {};
    action.sa_handler = on_stop_signal;
    sigemptyset(&action.sa_mask);
    // The next one gets the default: a stuck loop can still be stopped.
    action.sa_flags = SA_RESETHAND;
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        sigaction(sig, &action, nullptr);
}

bool stop_requested() {
    return stop_flag != 0;
}

} // namespace sky
