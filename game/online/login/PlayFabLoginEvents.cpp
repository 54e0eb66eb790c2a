/*
 * Gives the login announcements their storage: both events are function-local statics, built on
 * first use, so subscribers and raisers reach the same object whichever of them comes first, with
 * no start-up order to keep.
 */
#include "game/online/login/PlayFabLoginEvents.h"

namespace PlayFabSystems::Login {

engine::Event<const engine::backend::LoginResult&>& PlayFabLoginEvents::OnLoginSucceed() {
  static engine::Event<const engine::backend::LoginResult&> event;
  return event;
}

engine::Event<const engine::backend::PlayFabError&>& PlayFabLoginEvents::OnLoginFailed() {
  static engine::Event<const engine::backend::PlayFabError&> event;
  return event;
}

void PlayFabLoginEvents::TriggerSuccessEvent(const engine::backend::LoginResult& result) {
  OnLoginSucceed().Invoke(result);
}

void PlayFabLoginEvents::TriggerFailEvent(const engine::backend::PlayFabError& error) { OnLoginFailed().Invoke(error); }

}  // namespace PlayFabSystems::Login
