/*
 * Answers each request inside Send by looking its route up in a table of handlers, and posts only
 * the callback to the main thread's dispatcher. Registering functions or logins just fills that
 * table, so a later registration for the same route replaces the earlier one. Requests are
 * recorded before they are answered, and the query methods filter that record into copies. While
 * the server is down, neither the record nor the handlers are touched.
 */
#include "engine/backend/FakeBackendTransport.h"

#include <utility>

#include "engine/async/MainThreadDispatcher.h"

namespace engine::backend {

FakeBackendTransport::Reply FakeBackendTransport::Ok(Json data) {
  Json body = Json::object();
  body["code"] = 200;
  body["data"] = std::move(data);
  return {200, std::move(body)};
}

// The status goes out twice, as the reply's HTTP status and as "code" in the body, so the two
// agree.
FakeBackendTransport::Reply FakeBackendTransport::Refuse(int status, std::string error, std::string message) {
  Json body = Json::object();
  body["code"] = status;
  body["error"] = std::move(error);
  body["errorMessage"] = std::move(message);
  return {status, std::move(body)};
}

void FakeBackendTransport::OnFunction(std::string name, FunctionHandler handler) {
  functions_[std::move(name)] = std::move(handler);
  // Every call installs the same route handler again, which is harmless because it looks the
  // function up by name when a request comes. It captures `this`, so it is valid only while this
  // object stays where it is.
  On("/CloudScript/ExecuteFunction", [this](const SentRequest& request) {
    std::string called = request.body.value("FunctionName", std::string());
    auto it = functions_.find(called);
    if (it == functions_.end()) return Refuse(400, "FunctionNotFound", "Unknown function " + called);
    std::optional<std::string> parameter;
    // A parameter that is absent, null or not a string reaches the function as unset.
    if (auto p = request.body.find("FunctionParameter"); p != request.body.end() && p->is_string())
      parameter = p->get<std::string>();
    std::optional<std::string> result = it->second(parameter);
    Json data = Json::object();
    data["FunctionName"] = called;
    // The text is wrapped as a JSON string, not parsed: a function returning {"a":1} yields a
    // string holding those characters.
    data["FunctionResult"] = result ? Json(*result) : Json(nullptr);
    return Ok(std::move(data));
  });
}

void FakeBackendTransport::AcceptLogins(std::string playFabId, std::string ticket, std::optional<Json> payload) {
  Json info = payload ? *payload
                      : Json::parse(R"({"PlayerProfile":{"PlayerId":"","DisplayName":"Player"},)"
                                    R"("PlayerStatistics":[{"StatisticName":"Rank","Value":1}]})");
  // The account id overrides whatever a given payload carried; a payload without a profile object
  // is left as it is.
  if (info.contains("PlayerProfile") && info["PlayerProfile"].is_object())
    info["PlayerProfile"]["PlayerId"] = playFabId;
  // Captures copies, so all four routes keep answering with these values after this call returns.
  Handler login = [playFabId, ticket, info](const SentRequest&) {
    Json data = Json::object();
    data["SessionTicket"] = ticket;
    data["PlayFabId"] = playFabId;
    data["NewlyCreated"] = false;
    data["InfoResultPayload"] = info;
    return Ok(std::move(data));
  };
  for (const char* route : {"/Client/LoginWithCustomID", "/Client/LoginWithGooglePlayGamesServices",
                            "/Client/LoginWithApple", "/Client/LoginWithGameCenter"})
    On(route, login);
}

std::vector<FakeBackendTransport::SentRequest> FakeBackendTransport::Received(const std::string& route) const {
  std::vector<SentRequest> out;
  for (const SentRequest& r : received_)
    if (r.route == route) out.push_back(r);
  return out;
}

std::vector<FakeBackendTransport::SentRequest> FakeBackendTransport::Calls(const std::string& functionName) const {
  std::vector<SentRequest> out;
  for (const SentRequest& r : Received("/CloudScript/ExecuteFunction"))
    if (r.body.value("FunctionName", std::string()) == functionName) out.push_back(r);
  return out;
}

void FakeBackendTransport::Send(std::string route, std::string body, std::string ticket,
                                std::function<void(TransportReply)> done) {
  TransportReply reply;
  if (down_) {
    reply.failure = "connection refused";
  } else {
    SentRequest request{std::move(route), Json(), std::move(ticket)};
    try {
      request.body = Json::parse(body);
    } catch (const Json::exception&) {
      // A body that is not JSON is still recorded, as one JSON string with the raw text.
      request.body = body;
    }
    // Recorded before the lookup, so requests to unknown routes count as received too. The handler
    // gets the local `request`, not the stored element, so it may clear the record while it runs.
    received_.push_back(request);
    auto it = handlers_.find(request.route);
    Reply answer =
        it == handlers_.end() ? Refuse(400, "NotFound", "Unknown route " + request.route) : it->second(request);
    reply.status = answer.status;
    reply.body = json::Dump(answer.body);
  }
  // Even a refusal or a connection failure goes through the dispatcher, so `done` is never called
  // from within Send.
  MainThreadDispatcher::Current().Post([done = std::move(done), reply = std::move(reply)] { done(reply); });
}

}  // namespace engine::backend
