#include "game/scenes/loading/StartupLogin.h"

#include <chrono>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "engine/async/LoopAwaiter.h"
#include "engine/backend/DeviceIdentity.h"
#include "engine/backend/LocalBackendClient.h"
#include "engine/core/Console.h"
#include "engine/core/Object.h"
#include "engine/platform/Paths.h"
#include "game/core/logging/LogSystem.h"
#include "game/online/account/AccountInitializers.h"
#include "game/online/cloud/CloudFunctionManager.h"
#include "game/online/login/LoginPlayfab.h"
#include "game/online/login/PlayFabLoginServices.h"

namespace Scenes {

StartupLogin::StartupLogin() = default;
StartupLogin::~StartupLogin() = default;

void StartupLogin::Start() {
  if (started_) return;
  started_ = true;
  if (!engine::backend::LocalBackendClient::Instance().transport()) {
    Core::LogSystem::Log("PlayFab", "No backend: playing offline.");
    ended_ = true;
    return;
  }
  Run().Forget();
}

// The object may go while a step waits: the sequence stops there.
engine::Task<> StartupLogin::Run() {
  engine::WeakRef<StartupLogin> self(this);
  // The id is a credential: it goes to the login and nowhere else.
  engine::backend::DeviceIdentity identity(engine::Paths::persistentDataPath());
  login_ = std::make_unique<PlayFabSystems::Login::LoginPlayFabOnDeviceID>(identity.id(), "");
  PlayFabSystems::Login::PlayFabDeviceIDLoginService service;
  try {
    co_await login_->Login(service);
    if (!self) co_return;
    loggedIn_ = true;
  } catch (const engine::OperationCanceledException&) {
    throw;
  } catch (const std::exception&) {
    // Logged by the controller; the game plays offline.
  }
  if (!self) co_return;
  // The village comes after the account is whole: matchmaking looks for its map.
  if (loggedIn_) co_await CompleteAccount();
  if (!self) co_return;
  ended_ = true;
}

engine::Task<> StartupLogin::CompleteAccount() {
  engine::WeakRef<StartupLogin> self(this);
  if (!cloud_) co_return;
  std::vector<PlayFabSystems::Cloud::UserData> keys{PlayFabSystems::Cloud::UserData::Building};
  auto read = cloud_->GetCloudUserData(std::nullopt, std::move(keys));
  const auto data = co_await std::move(read);
  if (!self || !data) co_return;
  if (data->contains(PlayFabSystems::Cloud::UserData::Building)) co_return;
  firstLogin_ = std::make_unique<PlayFabSystems::Account::InitFirstLoginDataFromPlayFab>();
  (void)co_await firstLogin_->InitializeAccount();
}

engine::Task<> StartupLogin::WaitForLogin() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kWaitSeconds);
  engine::WeakRef<StartupLogin> self(this);
  // Named first: GCC 12 destroys a lambda temporary of a co_await expression twice.
  std::function<bool()> ended = [self, deadline] {
    if (!self || self->ended_ || std::chrono::steady_clock::now() >= deadline) return true;
    // A short wait for the wire each frame, so that frames run without a
    // pause (the fast headless runs) do not spend their game time before
    // the login's replies can arrive.
    if (auto* transport = engine::backend::LocalBackendClient::Instance().transport())
      (void)transport->WaitIdle(kWirePollSeconds);
    return false;
  };
  co_await engine::WaitUntil(ended);
  if (self && !self->ended_) Core::LogSystem::LogWarning("PlayFab", "The login did not end in time: playing offline.");
}

}  // namespace Scenes
