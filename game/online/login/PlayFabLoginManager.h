// Holds the result of the last backend login, which other services read for
// the player's account id. While enabled it listens to the backend client's
// login-succeeded event. Nothing logs in yet, so `result` stays empty.
#pragma once

#include <optional>

#include "engine/backend/IBackendClient.h"
#include "engine/backend/LoginResult.h"
#include "engine/core/Component.h"

namespace PlayFabSystems::Login {

class PlayFabLoginManager final : public engine::MonoBehaviour {
 public:
  // Stores the login result.
  void OnLogin(const engine::backend::LoginResult& loginResult);

  std::optional<engine::backend::LoginResult> result;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::backend::IBackendClient* client_ = nullptr;
  engine::Subscription loginHandler_;
};

}  // namespace PlayFabSystems::Login
