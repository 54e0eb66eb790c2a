// The login services, one per backend login request. Each asks for the
// account to be created on its first login and for the combined information
// the login reads; replies go straight to the callbacks. No state.
#pragma once

#include <string>

#include "engine/backend/IBackendClient.h"

namespace PlayFabSystems::Login {

class IPlayFabLoginService {
 public:
  virtual ~IPlayFabLoginService() = default;
  virtual void LoginToPlayFab(const std::string& identifier,
                              engine::backend::ResultCallback<engine::backend::LoginResult> onSuccess,
                              engine::backend::ErrorCallback onError) = 0;
};

// Google Play Games server auth code.
class PlayFabAuthCodeLoginService final : public IPlayFabLoginService {
 public:
  void LoginToPlayFab(const std::string& identifier,
                      engine::backend::ResultCallback<engine::backend::LoginResult> onSuccess,
                      engine::backend::ErrorCallback onError) override;
};

// The device's own id as a custom id; the client's title id applies.
class PlayFabDeviceIDLoginService final : public IPlayFabLoginService {
 public:
  void LoginToPlayFab(const std::string& identifier,
                      engine::backend::ResultCallback<engine::backend::LoginResult> onSuccess,
                      engine::backend::ErrorCallback onError) override;
};

class PlayFabGameCenterLoginService final : public IPlayFabLoginService {
 public:
  void LoginToPlayFab(const std::string& identifier,
                      engine::backend::ResultCallback<engine::backend::LoginResult> onSuccess,
                      engine::backend::ErrorCallback onError) override;
};

// Apple identity token; asks for no virtual currency.
class PlayFabIdentityTokenLoginService final : public IPlayFabLoginService {
 public:
  void LoginToPlayFab(const std::string& identifier,
                      engine::backend::ResultCallback<engine::backend::LoginResult> onSuccess,
                      engine::backend::ErrorCallback onError) override;
};

}  // namespace PlayFabSystems::Login
