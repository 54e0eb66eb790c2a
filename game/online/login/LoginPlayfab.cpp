/*
 * Runs a login through a given service and reports its outcome both as a global event and through
 * the awaited task. A success reply without a profile leads to a second request, answered in
 * OnProfileFetched; both routes fill in a missing name or rank and end in Finish. Those name and
 * rank updates are not awaited, so their failure does not fail the login. The platform classes
 * wrap the same two handlers with their own logs and, for some, static events.
 */
#include "game/online/login/LoginPlayfab.h"

#include <utility>
#include <vector>

#include "engine/backend/LocalBackendClient.h"
#include "engine/core/Console.h"
#include "engine/platform/Guid.h"
#include "game/core/logging/LogSystem.h"
#include "game/online/cloud/UpdatePlayerStatistics.h"
#include "game/online/login/PlayFabLoginEvents.h"

namespace PlayFabSystems::Login {

namespace {

using engine::backend::PlayFabError;
using LoginReply = engine::backend::LoginResult;

// Limits in code points, not bytes: more than 25 are cut to 12, fewer than 3 are padded.
constexpr size_t kMaxNameLength = 25;
constexpr size_t kCutNameLength = 12;
constexpr size_t kMinNameLength = 3;

// Byte offsets where each UTF-8 code point starts.
std::vector<size_t> CodePointStarts(std::string_view text) {
  std::vector<size_t> starts;
  // Continuation bytes have the form 10xxxxxx and are skipped: "aéb" is four bytes long and gives
  // the offsets 0, 1 and 3.
  for (size_t i = 0; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
  return starts;
}

bool HasStatistics(const LoginReply& result) {
  return result.InfoResultPayload && result.InfoResultPayload->PlayerStatistics &&
         !result.InfoResultPayload->PlayerStatistics->empty();
}

// The call object lives in this frame until its reply.
engine::Task<> RunDetached(std::unique_ptr<Cloud::CloudFunctionBase> call) { co_await call->Run(); }

void SetRank(int32_t value) {
  RunDetached(std::make_unique<Cloud::UpdatePlayerStatistics>(
                  std::vector<std::pair<Cloud::PlayerStatistics, int32_t>>{{Cloud::PlayerStatistics::Rank, value}}))
      .Forget();
}

// The prefix ends in an open quote that the log line closes after the name. It is moved into the
// callback because the reply may come after this function has returned.
void SendDisplayName(const std::string& name, std::string successPrefix) {
  engine::backend::UpdateUserTitleDisplayNameRequest request;
  request.DisplayName = name;
  engine::backend::LocalBackendClient::Current().UpdateUserTitleDisplayName(
      request,
      [prefix = std::move(successPrefix)](const engine::backend::UpdateUserTitleDisplayNameResult& reply) {
        Core::LogSystem::Log("PlayFab", prefix + reply.DisplayName + "' set as the default name.");
      },
      [](const PlayFabError& error) { engine::Debug::LogError(error.ErrorMessage); });
}

// Puts the name into the local result at once, so handlers of the success event see it without
// waiting for the backend's reply. An existing profile keeps its other fields.
void SetProfileName(LoginReply& result, const std::string& name) {
  if (!result.InfoResultPayload) result.InfoResultPayload.emplace();
  if (!result.InfoResultPayload->PlayerProfile) {
    result.InfoResultPayload->PlayerProfile.emplace();
    result.InfoResultPayload->PlayerProfile->PlayerId = result.PlayFabId;
  }
  result.InfoResultPayload->PlayerProfile->DisplayName = name;
}

}  // namespace

std::string ApplyNameRule(std::string_view userName) {
  std::string name = userName.empty() ? "user-" + engine::NewGuidText() : std::string(userName);
  const std::vector<size_t> starts = CodePointStarts(name);
  if (starts.size() > kMaxNameLength) {
    // starts[12] is the byte where the 13th code point begins, so the cut cannot split a
    // character: 30 ASCII letters become the first 12, while 25 stay whole.
    name.resize(starts[kCutNameLength]);
  } else if (starts.size() < kMinNameLength) {
    // Pads with zeros to three code points: "ab" becomes "ab0".
    name.append(kMinNameLength - starts.size(), '0');
  }
  return name;
}

LoginPlayfab::LoginPlayfab(std::string identifier, std::string_view name)
    : serviceIdentifier(std::move(identifier)), userName(ApplyNameRule(name)) {}

LoginPlayfab::~LoginPlayfab() { *alive_ = false; }

template <class Arg>
std::function<void(const Arg&)> LoginPlayfab::Guarded(void (LoginPlayfab::*handler)(const Arg&)) {
  // The callback holds the flag weakly. Once the login object is destroyed the lock fails and a
  // late reply is dropped instead of calling through a dangling pointer.
  std::weak_ptr<bool> alive = alive_;
  return [this, alive, handler](const Arg& arg) {
    if (alive.lock()) (this->*handler)(arg);
  };
}

engine::Task<> LoginPlayfab::Login(IPlayFabLoginService& service) {
  // A run still waiting ends as cancelled rather than waiting for ever.
  (void)taskCompletionSource.TrySetCanceled();
  taskCompletionSource = engine::TaskCompletionSource<LoginReply>();
  // Copied so that this run awaits its own completion even when a later Login replaces the member.
  auto completion = taskCompletionSource;
  service.LoginToPlayFab(serviceIdentifier, Guarded<LoginReply>(&LoginPlayfab::OnPlayFabLoginSuccess),
                         Guarded<PlayFabError>(&LoginPlayfab::OnPlayFabError));
  co_await completion.GetTask();
}

void LoginPlayfab::OnPlayFabLoginSuccess(const LoginReply& result) {
  // Kept as a member because the profile reply may arrive after this call has ended and still
  // needs it.
  LoginResult = result;
  if (!LoginResult->InfoResultPayload) LoginResult->InfoResultPayload.emplace();
  // The login is not finished on this branch: the events and the awaiting caller wait for
  // OnProfileFetched, and an error in this second request fails the whole login.
  if (!LoginResult->InfoResultPayload->PlayerProfile) {
    engine::backend::GetPlayerCombinedInfoRequest request;
    request.InfoRequestParameters.GetPlayerProfile = true;
    request.InfoRequestParameters.GetPlayerStatistics = true;
    request.InfoRequestParameters.GetUserReadOnlyData = true;
    request.InfoRequestParameters.GetUserVirtualCurrency = true;
    engine::backend::LocalBackendClient::Current().GetPlayerCombinedInfo(
        request, Guarded<engine::backend::GetPlayerCombinedInfoResult>(&LoginPlayfab::OnProfileFetched),
        Guarded<PlayFabError>(&LoginPlayfab::OnPlayFabError));
    return;
  }
  const auto& name = LoginResult->InfoResultPayload->PlayerProfile->DisplayName;
  if (!name || name->empty()) {
    SetProfileName(*LoginResult, userName);
    SendDisplayName(userName, "Since this account is had no name, '");
    // An account whose profile came with the login starts at rank 0 when it has no statistics;
    // existing statistics are left alone.
    if (!HasStatistics(*LoginResult)) SetRank(0);
  } else if (!HasStatistics(*LoginResult)) {
    Core::LogSystem::Log("PlayFab", "Account exists, even has name but had no Rank. So set it to 0.");
    SetRank(0);
  }
  Finish();
}

void LoginPlayfab::OnProfileFetched(const engine::backend::GetPlayerCombinedInfoResult& reply) {
  if (!LoginResult) return;
  // Replaces the whole payload rather than merging it; a reply without one leaves an empty
  // payload, which then gets the default name and a rank.
  LoginResult->InfoResultPayload = reply.InfoResultPayload.value_or(engine::backend::InfoResultPayload{});
  const auto& profile = LoginResult->InfoResultPayload->PlayerProfile;
  if (!profile || !profile->DisplayName || profile->DisplayName->empty()) {
    SetProfileName(*LoginResult, userName);
    SendDisplayName(userName, "Since this account is newly created, '");
  }
  // Unlike the direct route, an account that needed the profile request starts at rank 1.
  if (!HasStatistics(*LoginResult)) SetRank(1);
  Finish();
}

void LoginPlayfab::Finish() {
  // A copy: a handler may start another login, replacing the completion.
  auto completion = taskCompletionSource;
  // Also copied because a handler may change LoginResult. From here on only locals are used, and
  // the event's handlers run before the awaited task is completed.
  const engine::backend::LoginResult result = *LoginResult;
  PlayFabLoginEvents::TriggerSuccessEvent(result);
  (void)completion.TrySetResult(result);
}

// Serves both the login and the profile request. The completion is copied first, as in Finish, so
// a handler that starts a new login does not get this failure on its own task.
void LoginPlayfab::OnPlayFabError(const PlayFabError& error) {
  auto completion = taskCompletionSource;
  PlayFabLoginEvents::TriggerFailEvent(error);
  (void)completion.TrySetException(std::make_exception_ptr(LoginFailedError(error.ErrorMessage)));
}

// A function-local static is built on first use and shared by all login objects, so listeners can
// subscribe before any login exists.
engine::Event<const LoginReply&>& LoginPlayFabOnAndroid::OnAndroidLoginSucceed() {
  static engine::Event<const LoginReply&> event;
  return event;
}
engine::Event<const PlayFabError&>& LoginPlayFabOnAndroid::OnAndroidLoginFailed() {
  static engine::Event<const PlayFabError&> event;
  return event;
}

void LoginPlayFabOnAndroid::OnPlayFabLoginSuccess(const LoginReply& result) {
  Core::LogSystem::Log("PlayFab", "Successfully logged in to PlayFab via Google Play Games Services.");
  LoginPlayfab::OnPlayFabLoginSuccess(result);
  // Passes the service's own reply, without the name filled in by the base, which works on its
  // copy. When the base had to request the profile, this is raised before the login finishes.
  OnAndroidLoginSucceed().Invoke(result);
}

void LoginPlayFabOnAndroid::OnPlayFabError(const PlayFabError& error) {
  // The base goes first, so the general failure event and the task's exception come before the
  // Android log and event.
  LoginPlayfab::OnPlayFabError(error);
  Core::LogSystem::LogError("PlayFab", "Failed to log in to PlayFab from Google Play Games: " + error.ErrorMessage);
  OnAndroidLoginFailed().Invoke(error);
}

engine::Event<const LoginReply&>& LoginPlayFabOnApple::OnAppleLoginSucceed() {
  static engine::Event<const LoginReply&> event;
  return event;
}
engine::Event<const PlayFabError&>& LoginPlayFabOnApple::OnAppleLoginFailed() {
  static engine::Event<const PlayFabError&> event;
  return event;
}

void LoginPlayFabOnApple::OnPlayFabLoginSuccess(const LoginReply& result) {
  LoginPlayfab::OnPlayFabLoginSuccess(result);
  Core::LogSystem::Log("PlayFab", "-->>> On Apple.");
  // As on Android, this can precede the general success event when the profile is still being
  // fetched.
  OnAppleLoginSucceed().Invoke(result);
}

void LoginPlayFabOnApple::OnPlayFabError(const PlayFabError& error) {
  LoginPlayfab::OnPlayFabError(error);
  Core::LogSystem::LogError("PlayFab", "Failed to log in to PlayFab from Apple: " + error.ErrorMessage);
  OnAppleLoginFailed().Invoke(error);
}

void LoginPlayFabOnDeviceID::OnPlayFabLoginSuccess(const LoginReply& result) {
  LoginPlayfab::OnPlayFabLoginSuccess(result);
  Core::LogSystem::Log("PlayFab", "Logged in to PlayFab on device ID.");
}

// Logs before the base handler, so the message precedes whatever the failure event's handlers do.
void LoginPlayFabOnDeviceID::OnPlayFabError(const PlayFabError& error) {
  Core::LogSystem::LogError("PlayFab", "Failed to log-in to PlayFab via Device ID: " + error.ErrorMessage);
  LoginPlayfab::OnPlayFabError(error);
}

// Game Center adds only logs; its listeners rely on the general login events.
void LoginPlayFabOnGameCenter::OnPlayFabLoginSuccess(const LoginReply& result) {
  Core::LogSystem::Log("PlayFab", "Successfully logged in to PlayFab via Game Center.");
  LoginPlayfab::OnPlayFabLoginSuccess(result);
}

void LoginPlayFabOnGameCenter::OnPlayFabError(const PlayFabError& error) {
  LoginPlayfab::OnPlayFabError(error);
  Core::LogSystem::LogError("PlayFab", "Failed to log in to PlayFab from Game Center: " + error.ErrorMessage);
}

// Each call gives a new text; keeping it is up to the caller.
std::string PlayFabLoginShortcuts::GenerateAndSaveGUID() { return engine::NewGuidText(); }

}  // namespace PlayFabSystems::Login
