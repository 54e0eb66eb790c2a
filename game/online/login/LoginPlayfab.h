// The login controllers: one per sign-in kind, each paired by its caller with
// the login service of that kind. A successful login completes a new account
// (a display name when it has none, the "Rank" statistic when it has no
// statistics) and is announced on PlayFabLoginEvents.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/backend/BackendTypes.h"
#include "engine/core/Event.h"
#include "game/online/login/PlayFabLoginServices.h"

namespace PlayFabSystems::Login {

// The name a new account is given: empty → "user-" and 7 hex digits of a new
// GUID; over 25 characters → the first 12; under 3 → padded with "0".
// Characters are counted as UTF-8 code points, so a cut never splits one.
std::string ApplyNameRule(std::string_view userName);

// What an awaited Login throws when the login or its profile fetch fails.
struct LoginFailedError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class LoginPlayfab {
 public:
  LoginPlayfab(std::string serviceIdentifier, std::string_view userName);
  virtual ~LoginPlayfab();
  LoginPlayfab(const LoginPlayfab&) = delete;
  LoginPlayfab& operator=(const LoginPlayfab&) = delete;

  // Completes once the reply is handled (after the profile fetch when one is
  // needed); the name and statistic updates are only started. A run still
  // waiting when the next begins ends as cancelled.
  engine::Task<> Login(IPlayFabLoginService& service);

  virtual void OnPlayFabLoginSuccess(const engine::backend::LoginResult& result);
  virtual void OnPlayFabError(const engine::backend::PlayFabError& error);

  std::optional<engine::backend::LoginResult> LoginResult;
  engine::TaskCompletionSource<engine::backend::LoginResult> taskCompletionSource;
  std::string serviceIdentifier;
  std::string userName;

 private:
  void OnProfileFetched(const engine::backend::GetPlayerCombinedInfoResult& reply);
  void Finish();
  // Callbacks that reach this controller only while it lives.
  template <class Arg>
  std::function<void(const Arg&)> Guarded(void (LoginPlayfab::*handler)(const Arg&));

  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class LoginPlayFabOnAndroid final : public LoginPlayfab {
 public:
  using LoginPlayfab::LoginPlayfab;
  static engine::Event<const engine::backend::LoginResult&>& OnAndroidLoginSucceed();
  static engine::Event<const engine::backend::PlayFabError&>& OnAndroidLoginFailed();
  void OnPlayFabLoginSuccess(const engine::backend::LoginResult& result) override;
  void OnPlayFabError(const engine::backend::PlayFabError& error) override;
};

class LoginPlayFabOnApple final : public LoginPlayfab {
 public:
  using LoginPlayfab::LoginPlayfab;
  static engine::Event<const engine::backend::LoginResult&>& OnAppleLoginSucceed();
  static engine::Event<const engine::backend::PlayFabError&>& OnAppleLoginFailed();
  void OnPlayFabLoginSuccess(const engine::backend::LoginResult& result) override;
  void OnPlayFabError(const engine::backend::PlayFabError& error) override;
};

class LoginPlayFabOnDeviceID final : public LoginPlayfab {
 public:
  using LoginPlayfab::LoginPlayfab;
  void OnPlayFabLoginSuccess(const engine::backend::LoginResult& result) override;
  void OnPlayFabError(const engine::backend::PlayFabError& error) override;
};

class LoginPlayFabOnGameCenter final : public LoginPlayfab {
 public:
  using LoginPlayfab::LoginPlayfab;
  void OnPlayFabLoginSuccess(const engine::backend::LoginResult& result) override;
  void OnPlayFabError(const engine::backend::PlayFabError& error) override;
};

class PlayFabLoginShortcuts {
 public:
  static std::string GenerateAndSaveGUID();
};

}  // namespace PlayFabSystems::Login
