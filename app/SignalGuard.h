// Turns SIGINT and SIGTERM into a flag while alive, so that an interrupted
// run finishes its frame and takes the normal quit path. The previous
// handlers come back when it goes.
#pragma once

#include <csignal>

namespace app {

class SignalGuard {
 public:
  SignalGuard();
  ~SignalGuard();
  SignalGuard(const SignalGuard&) = delete;
  SignalGuard& operator=(const SignalGuard&) = delete;

  // A signal arrived since this guard was made.
  static bool raised();

 private:
  struct sigaction previousInt_ {};
  struct sigaction previousTerm_ {};
};

}  // namespace app
