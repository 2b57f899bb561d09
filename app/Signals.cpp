/*
 * Records the latest termination signal for the program to poll.
 */
#include "app/Signals.h"

#include <csignal>

namespace app {

namespace {
// A handler may safely write this type, and volatile forces a fresh read.
volatile std::sig_atomic_t g_signal = 0;

extern "C" void Remember(int sig) { g_signal = sig; }
}  // namespace

void QuitOnTerminationSignals() {
  struct sigaction action {};
  action.sa_handler = Remember;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

int TerminationSignal() { return g_signal; }

}  // namespace app
