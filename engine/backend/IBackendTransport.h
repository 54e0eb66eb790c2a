// How the backend client's requests travel: a JSON body posted to a route
// ("/Client/LoginWithCustomID", "/CloudScript/ExecuteFunction"), with the
// session ticket when there is one. The HTTP transport is the real one; the
// fake answers from handlers in memory.
#pragma once

#include <functional>
#include <string>

namespace engine::backend {

struct TransportReply {
  // The HTTP status; 0 when no answer came (`failure` says why).
  int status = 0;
  std::string body;
  std::string failure;
};

class IBackendTransport {
 public:
  virtual ~IBackendTransport() = default;
  // `done` runs on the main thread, in the Tasks phase of a later frame.
  virtual void Send(std::string route, std::string body, std::string ticket,
                    std::function<void(TransportReply)> done) = 0;
  // Blocks until nothing sent is still travelling (its reply may still wait
  // for the main thread) or `seconds` have passed; true when so.
  virtual bool WaitIdle(double seconds) = 0;
};

}  // namespace engine::backend
