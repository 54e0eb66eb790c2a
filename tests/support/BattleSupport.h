// Reaching into a loaded battle scene from tests: its finish state and the
// finish view's way back.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "game/battle/flow/WarZoneFinishController.h"
#include "game/startup/SceneLoader.h"

namespace test {

inline WarZone::WarZoneFinishController* BattleFinish(engine::Scene* war) {
  return war && war->container() ? war->container()->TryResolve<WarZone::WarZoneFinishController>() : nullptr;
}

// The finish view's "Back to village" button (hidden until the battle ends).
inline engine::ui::Button* BattleBackButton(engine::Scene* war) {
  if (!war) return nullptr;
  for (engine::ui::Button* b : war->FindObjectsOfType<engine::ui::Button>(true))
    if (b->gameObject()->name() == "BackToVillageButton") return b;
  return nullptr;
}

}  // namespace test
