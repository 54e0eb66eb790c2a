// The backend over HTTP: requests are POSTed on worker threads, each worker
// keeping one keep-alive connection, and the replies handed to the main
// thread. A server that cannot be reached, or that does not answer within
// the timeouts, gives a reply with status 0.
#pragma once

#include <memory>
#include <string>

#include "engine/backend/IBackendTransport.h"

namespace engine::backend {

struct HttpBackendSettings {
  // "http://127.0.0.1:8080"
  std::string baseUrl;
  int workers = 2;
  double connectTimeoutSeconds = 3;
  double readTimeoutSeconds = 10;
};

class HttpBackendTransport final : public IBackendTransport {
 public:
  // Made on the main thread of the Application whose frames get the replies.
  explicit HttpBackendTransport(HttpBackendSettings settings);
  // Waits for the request each worker is on (bounded by the timeouts); the
  // ones still queued are dropped unsent.
  ~HttpBackendTransport() override;

  void Send(std::string route, std::string body, std::string ticket, std::function<void(TransportReply)> done) override;
  bool WaitIdle(double seconds) override;

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
};

}  // namespace engine::backend
