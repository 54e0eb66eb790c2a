// Loads the player's clan into the clan manager's card once the start-up
// login has succeeded; once per run (a failed or missing login loads none).
#pragma once

#include "engine/async/Task.h"
#include "engine/core/Component.h"

namespace ClanSystem {
class ClanManager;
}

namespace Scenes {

class StartupLogin;

class ClanStartup final : public engine::MonoBehaviour {
 public:
  // Set by the loading scene.
  StartupLogin* login = nullptr;
  ClanSystem::ClanManager* clans = nullptr;

  bool started() const { return started_; }

 protected:
  void Update() override;

 private:
  bool started_ = false;
  engine::Task<> load_;
};

}  // namespace Scenes
