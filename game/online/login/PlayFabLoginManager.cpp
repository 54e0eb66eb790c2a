#include "game/online/login/PlayFabLoginManager.h"

#include "engine/backend/LocalBackendClient.h"

namespace PlayFabSystems::Login {

void PlayFabLoginManager::OnLogin(const engine::backend::LoginResult& loginResult) { result = loginResult; }

void PlayFabLoginManager::OnEnable() {
  client_ = &engine::backend::LocalBackendClient::Current();
  loginHandler_ =
      client_->OnLoginSucceed().Add([this](const engine::backend::LoginResult& loginResult) { OnLogin(loginResult); });
}

void PlayFabLoginManager::OnDisable() {
  loginHandler_.Reset();
  client_ = nullptr;
}

}  // namespace PlayFabSystems::Login
