// A backend in memory for tests: handlers answer routes, every request is
// kept in order, and the server can be taken down (no answer, as when it is
// unreachable) and brought back. Replies come a frame later on the main
// thread, as real ones would.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/IBackendTransport.h"
#include "engine/platform/Json.h"

namespace engine::backend {

class FakeBackendTransport final : public IBackendTransport {
 public:
  struct SentRequest {
    std::string route;
    Json body;
    std::string ticket;
  };
  struct Reply {
    int status = 200;
    Json body;
  };
  using Handler = std::function<Reply(const SentRequest&)>;
  // A function's parameter text in, its result (JSON text, or none) out.
  using FunctionHandler = std::function<std::optional<std::string>(const std::optional<std::string>& parameter)>;

  // `{"code":200,"data":data}` and the error envelope.
  static Reply Ok(Json data);
  static Reply Refuse(int status, std::string error, std::string message);

  void On(std::string route, Handler handler) { handlers_[std::move(route)] = std::move(handler); }
  // Answers "/CloudScript/ExecuteFunction" for this function name.
  void OnFunction(std::string name, FunctionHandler handler);
  // Answers every login route with this account and ticket; the payload has
  // a named profile with statistics unless `payload` is given.
  void AcceptLogins(std::string playFabId, std::string ticket = "ticket-1", std::optional<Json> payload = {});

  void SetDown(bool down) { down_ = down; }
  bool down() const { return down_; }

  // Requests that reached the server (none while it is down), in order.
  const std::vector<SentRequest>& received() const { return received_; }
  std::vector<SentRequest> Received(const std::string& route) const;
  // ExecuteFunction requests of one function that reached the server.
  std::vector<SentRequest> Calls(const std::string& functionName) const;
  void ClearReceived() { received_.clear(); }

  void Send(std::string route, std::string body, std::string ticket, std::function<void(TransportReply)> done) override;
  bool WaitIdle(double) override { return true; }

 private:
  std::map<std::string, Handler> handlers_;
  std::map<std::string, FunctionHandler> functions_;
  std::vector<SentRequest> received_;
  bool down_ = false;
};

}  // namespace engine::backend
