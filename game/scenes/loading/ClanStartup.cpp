/*
 * Polls each frame until the login has ended, then starts at most one clan load.
 */
#include "game/scenes/loading/ClanStartup.h"

#include "game/online/clans/ClanManager.h"
#include "game/scenes/loading/StartupLogin.h"

namespace Scenes {

void ClanStartup::Update() {
  if (started_ || !login || !clans || !login->ended()) return;
  // Set before the result is checked, so a failed login is not tried again on later frames.
  started_ = true;
  if (login->loggedIn()) load_ = clans->InitializeMyClan();
}

}  // namespace Scenes
