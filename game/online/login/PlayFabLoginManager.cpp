/*
 * Keeps a copy of the latest announced login result, replacing it on a login announced between
 * OnEnable and OnDisable.
 */
#include "game/online/login/PlayFabLoginManager.h"

#include "game/core/logging/LogSystem.h"
#include "game/online/login/PlayFabLoginEvents.h"

namespace PlayFabSystems::Login {

void PlayFabLoginManager::OnLogin(const engine::backend::LoginResult& loginResult) { result = loginResult; }

void PlayFabLoginManager::Success(const engine::backend::ExecuteFunctionResult& reply) {
  // A reply that carries no result text is logged as the word "null".
  Core::LogSystem::Log("PlayFab", reply.FunctionResult.value_or("null"));
}

void PlayFabLoginManager::Error(const engine::backend::PlayFabError& error) { (void)error; }

void PlayFabLoginManager::OnEnable() {
  // The handler holds a bare this, so the subscription must not outlive the manager.
  loginHandler_ = PlayFabLoginEvents::OnLoginSucceed().Add(
      [this](const engine::backend::LoginResult& loginResult) { OnLogin(loginResult); });
}

void PlayFabLoginManager::OnDisable() { loginHandler_.Reset(); }

}  // namespace PlayFabSystems::Login
