// Holds the result of the last backend login, which other services read for
// the player's account id and name. While enabled it listens to
// PlayFabLoginEvents.OnLoginSucceed; a login while it is disabled leaves
// `result` as it was.
#pragma once

#include <optional>
#include <string>

#include "engine/backend/BackendTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace PlayFabSystems::Login {

enum class OSType { Device = 0, IOS = 1, Android = 2 };

class PlayFabLoginManager final : public engine::MonoBehaviour {
 public:
  // Stores the login result.
  void OnLogin(const engine::backend::LoginResult& loginResult);
  // Logs the function's result text under "PlayFab".
  void Success(const engine::backend::ExecuteFunctionResult& reply);
  void Error(const engine::backend::PlayFabError& error);

  OSType oSType = OSType::Device;
  std::string fakeID;
  std::optional<engine::backend::LoginResult> result;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  [[maybe_unused]] bool loggedIn = false;
  engine::Subscription loginHandler_;
};

}  // namespace PlayFabSystems::Login
