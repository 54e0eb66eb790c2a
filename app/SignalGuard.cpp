/*
 * The handler only writes a volatile sig_atomic_t, which a signal handler is allowed to do; the
 * flag is one per process, and each new guard clears it.
 */
#include "app/SignalGuard.h"

namespace app {
namespace {
volatile std::sig_atomic_t g_raised = 0;

void OnQuitSignal(int) { g_raised = 1; }
}  // namespace

SignalGuard::SignalGuard() {
  g_raised = 0;
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, &previousInt_);
  sigaction(SIGTERM, &action, &previousTerm_);
}

SignalGuard::~SignalGuard() {
  sigaction(SIGINT, &previousInt_, nullptr);
  sigaction(SIGTERM, &previousTerm_, nullptr);
}

bool SignalGuard::raised() { return g_raised != 0; }

}  // namespace app
