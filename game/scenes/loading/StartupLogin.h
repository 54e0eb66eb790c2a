// The loading scene's backend login: with the device's own identity and no
// user name, through the custom-id login. After a login an account without
// "Building" data gets the first-login village map, once. The village waits
// for both, at most kWaitSeconds of real time; without a backend (no
// transport, a failed login) the game plays offline.
#pragma once

#include <memory>
#include <optional>

#include "engine/async/Task.h"
#include "engine/core/Component.h"

namespace PlayFabSystems::Cloud {
class CloudFunctionManager;
}
namespace PlayFabSystems::Login {
class LoginPlayFabOnDeviceID;
}
namespace PlayFabSystems::Account {
class InitFirstLoginDataFromPlayFab;
}

namespace Scenes {

class StartupLogin final : public engine::MonoBehaviour {
 public:
  static constexpr double kWaitSeconds = 5.0;
  // How long a frame of the wait blocks for the login's replies at most.
  static constexpr double kWirePollSeconds = 0.01;

  StartupLogin();
  ~StartupLogin() override;

  void Construct(PlayFabSystems::Cloud::CloudFunctionManager* cloud) { cloud_ = cloud; }
  // Ends with the login's failure, or after its success and the account's
  // check, or after kWaitSeconds of real time.
  engine::Task<> WaitForLogin();

  bool ended() const { return ended_; }
  bool loggedIn() const { return loggedIn_; }

 protected:
  void Start() override;

 private:
  engine::Task<> Run();
  engine::Task<> CompleteAccount();

  PlayFabSystems::Cloud::CloudFunctionManager* cloud_ = nullptr;
  std::unique_ptr<PlayFabSystems::Login::LoginPlayFabOnDeviceID> login_;
  std::unique_ptr<PlayFabSystems::Account::InitFirstLoginDataFromPlayFab> firstLogin_;
  bool started_ = false;
  bool ended_ = false;
  bool loggedIn_ = false;
};

}  // namespace Scenes
