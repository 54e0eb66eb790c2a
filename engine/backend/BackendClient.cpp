/*
 * Turns typed backend calls into JSON requests over a transport and routes each reply to exactly
 * one of two paths, data or error. Public methods pass through Login or Request, which build a
 * Call and hand it to Send; the reply comes back through OnReply, which may detour through Relogin
 * and Send the same Call again. The session ticket and the last login are shared by all of these:
 * a login must have stored a ticket before other requests go out. The in-flight count kept by Send
 * is what Flush waits on.
 */
#include "engine/backend/BackendClient.h"

#include <chrono>
#include <utility>

#include "engine/async/MainThreadDispatcher.h"
#include "engine/platform/Json.h"
#include "engine/platform/JsonIgnoreCase.h"

namespace engine::backend {

// One request with its callbacks, shared between the transport's completion and a possible
// relogin, so that it can be sent a second time unchanged. The retried flag limits that to one
// repeat.
struct BackendClient::Call {
  std::string route;
  std::string body;
  bool isLogin = false;
  bool retried = false;
  DataCallback onData;
  ErrorCallback onError;
};

namespace {

PlayFabError Failure(int httpCode, std::string error, std::string message) {
  PlayFabError e;
  e.HttpCode = httpCode;
  e.Error = std::move(error);
  e.ErrorMessage = std::move(message);
  return e;
}

}  // namespace

// Adapts a typed success callback to raw JSON data. A result that cannot be read goes to onError
// with code 200, because the HTTP exchange itself succeeded. Only the reading is inside the try,
// so a ParseError thrown by the caller's own onSuccess is not reported as a bad reply.
template <class Result>
BackendClient::DataCallback BackendClient::Typed(ResultCallback<Result> onSuccess, ErrorCallback onError) {
  return [onSuccess = std::move(onSuccess), onError = std::move(onError)](const Json& data) {
    Result result{};
    try {
      result.FromJson(data);
    } catch (const ParseError& e) {
      if (onError) onError(Failure(200, "BadReply", std::string("The reply could not be read: ") + e.what()));
      return;
    }
    if (onSuccess) onSuccess(result);
  };
}

BackendClient::BackendClient(std::shared_ptr<IBackendTransport> transport) : transport_(std::move(transport)) {}

BackendClient::~BackendClient() { *alive_ = false; }

void BackendClient::SetTransport(std::shared_ptr<IBackendTransport> transport) { transport_ = std::move(transport); }

void BackendClient::Logout() {
  ticket_.clear();
  // With the last login kept, a 401 for a request still in flight would sign the former player in
  // again.
  lastLogin_.reset();
}

void BackendClient::LoginWithCustomID(const LoginWithCustomIDRequest& request, ResultCallback<LoginResult> onSuccess,
                                      ErrorCallback onError) {
  Login("/Client/LoginWithCustomID", request.ToJson(), std::move(onSuccess), std::move(onError));
}

void BackendClient::LoginWithGooglePlayGamesServices(const LoginWithGooglePlayGamesServicesRequest& request,
                                                     ResultCallback<LoginResult> onSuccess, ErrorCallback onError) {
  Login("/Client/LoginWithGooglePlayGamesServices", request.ToJson(), std::move(onSuccess), std::move(onError));
}

void BackendClient::LoginWithApple(const LoginWithAppleRequest& request, ResultCallback<LoginResult> onSuccess,
                                   ErrorCallback onError) {
  Login("/Client/LoginWithApple", request.ToJson(), std::move(onSuccess), std::move(onError));
}

void BackendClient::LoginWithGameCenter(const LoginWithGameCenterRequest& request,
                                        ResultCallback<LoginResult> onSuccess, ErrorCallback onError) {
  Login("/Client/LoginWithGameCenter", request.ToJson(), std::move(onSuccess), std::move(onError));
}

void BackendClient::GetPlayerCombinedInfo(const GetPlayerCombinedInfoRequest& request,
                                          ResultCallback<GetPlayerCombinedInfoResult> onSuccess,
                                          ErrorCallback onError) {
  // onError is copied rather than moved because two owners need it: Typed for unreadable results,
  // Request for transport and server failures. The other typed requests below follow the same
  // pattern.
  Request("/Client/GetPlayerCombinedInfo", request.ToJson(), Typed(std::move(onSuccess), onError), onError);
}

void BackendClient::ExecuteFunction(const ExecuteFunctionRequest& request,
                                    ResultCallback<ExecuteFunctionResult> onSuccess, ErrorCallback onError) {
  Request("/CloudScript/ExecuteFunction", request.ToJson(), Typed(std::move(onSuccess), onError), onError);
}

void BackendClient::GetTitleData(const GetTitleDataRequest& request, ResultCallback<GetTitleDataResult> onSuccess,
                                 ErrorCallback onError) {
  Request("/Client/GetTitleData", request.ToJson(), Typed(std::move(onSuccess), onError), onError);
}

void BackendClient::GetLeaderboardAroundPlayer(const GetLeaderboardAroundPlayerRequest& request,
                                               ResultCallback<GetLeaderboardAroundPlayerResult> onSuccess,
                                               ErrorCallback onError) {
  Request("/Client/GetLeaderboardAroundPlayer", request.ToJson(), Typed(std::move(onSuccess), onError), onError);
}

void BackendClient::UpdateUserTitleDisplayName(const UpdateUserTitleDisplayNameRequest& request,
                                               ResultCallback<UpdateUserTitleDisplayNameResult> onSuccess,
                                               ErrorCallback onError) {
  Request("/Client/UpdateUserTitleDisplayName", request.ToJson(), Typed(std::move(onSuccess), onError), onError);
}

void BackendClient::CreateGroup(const CreateGroupRequest& request, ResultCallback<CreateGroupResponse> onSuccess,
                                ErrorCallback onError) {
  Request("/Group/CreateGroup", request.ToJson(), Typed(std::move(onSuccess), onError), onError);
}

void BackendClient::DeleteGroup(const DeleteGroupRequest& request, ResultCallback<EmptyResponse> onSuccess,
                                ErrorCallback onError) {
  Request("/Group/DeleteGroup", request.ToJson(), Typed(std::move(onSuccess), onError), onError);
}

void BackendClient::InviteToGroup(const InviteToGroupRequest& request, ResultCallback<InviteToGroupResponse> onSuccess,
                                  ErrorCallback onError) {
  Request("/Group/InviteToGroup", request.ToJson(), Typed(std::move(onSuccess), onError), onError);
}

void BackendClient::AcceptGroupInvitation(const AcceptGroupInvitationRequest& request,
                                          ResultCallback<EmptyResponse> onSuccess, ErrorCallback onError) {
  Request("/Group/AcceptGroupInvitation", request.ToJson(), Typed(std::move(onSuccess), onError), onError);
}

void BackendClient::ApplyToGroup(const ApplyToGroupRequest& request, ResultCallback<ApplyToGroupResponse> onSuccess,
                                 ErrorCallback onError) {
  Request("/Group/ApplyToGroup", request.ToJson(), Typed(std::move(onSuccess), onError), onError);
}

void BackendClient::AcceptGroupApplication(const AcceptGroupApplicationRequest& request,
                                           ResultCallback<EmptyResponse> onSuccess, ErrorCallback onError) {
  Request("/Group/AcceptGroupApplication", request.ToJson(), Typed(std::move(onSuccess), onError), onError);
}

void BackendClient::RemoveMembers(const RemoveMembersRequest& request, ResultCallback<EmptyResponse> onSuccess,
                                  ErrorCallback onError) {
  Request("/Group/RemoveMembers", request.ToJson(), Typed(std::move(onSuccess), onError), onError);
}

void BackendClient::ListMembership(const ListMembershipRequest& request,
                                   ResultCallback<ListMembershipResponse> onSuccess, ErrorCallback onError) {
  Request("/Group/ListMembership", request.ToJson(), Typed(std::move(onSuccess), onError), onError);
}

void BackendClient::ListGroupMembers(const ListGroupMembersRequest& request,
                                     ResultCallback<ListGroupMembersResponse> onSuccess, ErrorCallback onError) {
  Request("/Group/ListGroupMembers", request.ToJson(), Typed(std::move(onSuccess), onError), onError);
}

void BackendClient::ListGroupInvitations(const ListGroupInvitationsRequest& request,
                                         ResultCallback<ListGroupInvitationsResponse> onSuccess,
                                         ErrorCallback onError) {
  Request("/Group/ListGroupInvitations", request.ToJson(), Typed(std::move(onSuccess), onError), onError);
}

void BackendClient::GetObjects(const GetObjectsRequest& request, ResultCallback<GetObjectsResponse> onSuccess,
                               ErrorCallback onError) {
  Request("/Object/GetObjects", request.ToJson(), Typed(std::move(onSuccess), onError), onError);
}

void BackendClient::SetObjects(const SetObjectsRequest& request, ResultCallback<SetObjectsResponse> onSuccess,
                               ErrorCallback onError) {
  Request("/Object/SetObjects", request.ToJson(), Typed(std::move(onSuccess), onError), onError);
}

// Sends a login and, on success, stores the ticket, tells the caller and then raises the login
// event, in that order.
void BackendClient::Login(std::string route, Json body, ResultCallback<LoginResult> onSuccess, ErrorCallback onError) {
  // Indexing a missing key inserts null, so an absent title id and an explicit null both receive
  // the client's own.
  if (body["TitleId"].is_null()) body["TitleId"] = titleId_;
  auto call = std::make_shared<Call>();
  call->route = std::move(route);
  call->body = json::Dump(body);
  call->isLogin = true;
  // This weak reference expires with the client's alive_ member, so a reply arriving after
  // destruction returns before it touches any member.
  std::weak_ptr<bool> alive = alive_;
  DataCallback typed = Typed(std::move(onSuccess), onError);
  // Route and body are captured as copies; capturing the call itself would make its callback own
  // it, and the cycle would never be freed.
  call->onData = [this, alive, route = call->route, sent = call->body, typed](const Json& data) {
    if (!alive.lock()) return;
    std::string ticket;
    try {
      json::ReadIgnoreCase(data, "SessionTicket", ticket);
    } catch (const ParseError&) {
      // An unreadable ticket counts as none; the caller still gets the typed result below.
      ticket.clear();
    }
    // The login is remembered only when it yielded a ticket, so Relogin repeats one that has
    // worked before.
    if (!ticket.empty()) {
      ticket_ = std::move(ticket);
      lastLogin_ = LastLogin{route, sent};
    }
    // The ticket is already stored here, so the caller may issue further requests from inside its
    // success callback.
    typed(data);
    // Typed keeps its parsed result to itself, so the event needs a second read. The test comes
    // after the callback: a caller that logs out there suppresses the event.
    if (!ticket_.empty()) {
      LoginResult result{};
      try {
        result.FromJson(data);
      } catch (const ParseError&) {
        return;  // the caller was told
      }
      loginSucceeded_(result);
    }
  };
  call->onError = std::move(onError);
  Send(std::move(call));
}

void BackendClient::Request(std::string route, const Json& body, DataCallback onData, ErrorCallback onError) {
  if (ticket_.empty()) {
    // Nothing goes out unauthenticated; the caller hears of it a frame later.
    MainThreadDispatcher::Current().Post([onError = std::move(onError)] {
      if (onError) onError(Failure(401, "NotLoggedIn", "Not logged in"));
    });
    return;
  }
  auto call = std::make_shared<Call>();
  call->route = std::move(route);
  call->body = json::Dump(body);
  call->onData = std::move(onData);
  call->onError = std::move(onError);
  Send(std::move(call));
}

// Counts the call as in flight and passes it to the transport. Logins, ordinary requests and
// repeats all come through here, so each completion balances one increment.
void BackendClient::Send(std::shared_ptr<Call> call) {
  ++inFlight_;
  std::weak_ptr<bool> alive = alive_;
  auto done = [this, alive, call](TransportReply reply) {
    if (!alive.lock()) return;
    // The count drops before the reply is handled, since handling it may send again and that send
    // counts itself.
    --inFlight_;
    OnReply(call, std::move(reply));
  };
  if (!transport_) {
    // The failure is posted rather than delivered at once, so the caller's callback does not run
    // inside its own request call. Status 0 leads OnReply to the unreachable case.
    MainThreadDispatcher::Current().Post([done] { done(TransportReply{0, "", "no backend is set up"}); });
    return;
  }
  // The ticket is read at the moment of sending, not stored in the Call, so a repeat after Relogin
  // carries the new one. Logins go out with an empty ticket.
  transport_->Send(call->route, call->body, call->isLogin ? std::string() : ticket_, std::move(done));
}

// Sorts a reply in order: no answer, not JSON, success, a 401 worth a relogin, and finally any
// other error.
void BackendClient::OnReply(const std::shared_ptr<Call>& call, TransportReply reply) {
  auto fail = [&](const PlayFabError& error) {
    if (call->onError) call->onError(error);
  };
  if (reply.status == 0) {
    fail(Failure(0, "ServiceUnavailable", "The backend could not be reached: " + reply.failure));
    return;
  }
  Json body;
  try {
    body = Json::parse(reply.body);
  } catch (const Json::exception&) {
    fail(Failure(reply.status, "BadReply", "The backend's reply is not JSON"));
    return;
  }
  int code = reply.status;
  // A code in the body replaces the HTTP status for the success test, and both must be 200: HTTP
  // 200 with a body code of 400 is an error.
  if (const Json* c = json::FindIgnoreCase(body, "code"); c && c->is_number_integer()) code = c->get<int>();
  if (reply.status == 200 && code == 200) {
    const Json* data = json::FindIgnoreCase(body, "data");
    // A success without data is passed on as an empty object, so callbacks have an object to read.
    call->onData(data ? *data : Json::object());
    return;
  }
  // Built before the relogin test because Relogin keeps it, to report if the new login fails.
  PlayFabError error = PlayFabError::FromJson(body, reply.status);
  // The test uses the HTTP status, not the body's code. Logins are excluded, otherwise a refused
  // login would trigger another; a call already repeated is excluded so that a second 401 ends at
  // the caller.
  if (reply.status == 401 && !call->isLogin && !call->retried && lastLogin_) {
    Relogin(call, std::move(error));
    return;
  }
  fail(error);
}

// Repeats the stored login and then the refused call. Should the login fail or bring no ticket,
// the caller receives the original refusal, not the login's error. The login event is not raised
// here. Two calls refused together each run their own login.
void BackendClient::Relogin(std::shared_ptr<Call> call, PlayFabError refusal) {
  call->retried = true;
  auto login = std::make_shared<Call>();
  login->route = lastLogin_->route;
  login->body = lastLogin_->body;
  login->isLogin = true;
  std::weak_ptr<bool> alive = alive_;
  login->onData = [this, alive, call, refusal](const Json& data) {
    if (!alive.lock()) return;
    std::string ticket;
    try {
      json::ReadIgnoreCase(data, "SessionTicket", ticket);
    } catch (const ParseError&) {
      ticket.clear();
    }
    if (ticket.empty()) {
      if (call->onError) call->onError(refusal);
      return;
    }
    // Must precede the Send, which reads the ticket for the repeated call.
    ticket_ = std::move(ticket);
    Send(call);
  };
  login->onError = [call, refusal](const PlayFabError&) {
    if (call->onError) call->onError(refusal);
  };
  Send(std::move(login));
}

// Alternates between running posted callbacks and waiting on the transport until nothing is in
// flight or the time is up. Requests that callbacks start meanwhile are waited for too.
bool BackendClient::Flush(double seconds) {
  using Steady = std::chrono::steady_clock;
  const auto deadline = Steady::now() + std::chrono::duration<double>(seconds);
  MainThreadDispatcher& dispatcher = MainThreadDispatcher::Current();
  while (true) {
    // Draining comes before the deadline test, so even a Flush of 0 seconds delivers what is
    // already queued.
    dispatcher.Drain(true);
    if (inFlight_ == 0) return true;
    double left = std::chrono::duration<double>(deadline - Steady::now()).count();
    if (left <= 0) return false;
    if (transport_) transport_->WaitIdle(left);
    // Past the deadline, a queue that still holds work gets one more pass through the drain above,
    // so replies that came in during the wait are delivered before the result is decided.
    if (Steady::now() >= deadline && dispatcher.empty()) return inFlight_ == 0;
  }
}

}  // namespace engine::backend
