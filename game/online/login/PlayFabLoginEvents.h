// The process-wide announcements of a backend login: a controller raises
// them, the login manager and whoever else cares listen. Handlers stay while
// their Subscription lives.
#pragma once

#include "engine/backend/BackendTypes.h"
#include "engine/core/Event.h"

namespace PlayFabSystems::Login {

class PlayFabLoginEvents {
 public:
  static engine::Event<const engine::backend::LoginResult&>& OnLoginSucceed();
  static engine::Event<const engine::backend::PlayFabError&>& OnLoginFailed();

  // Raise the event; nothing happens without subscribers.
  static void TriggerSuccessEvent(const engine::backend::LoginResult& result);
  static void TriggerFailEvent(const engine::backend::PlayFabError& error);
};

}  // namespace PlayFabSystems::Login
