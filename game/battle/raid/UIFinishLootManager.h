// The finish-loot panel: opened when a started battle ends, it shows the
// raid loot taken, lights the stars earned and shows the destruction.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/battle/panels/CollectStarEventHandler.h"
#include "game/battle/panels/DamagePercentEventHandler.h"
#include "game/battle/raid/CollectLootEventHandler.h"
#include "game/core/events/GenericEventHandler.h"
#include "game/core/events/WarEvents.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace WarZone {

class UIFinishLootManager final : public engine::MonoBehaviour {
 public:
  // Set on the scene.
  engine::GameObject* panelReference = nullptr;
  std::vector<engine::GameObject*> stars;
  std::vector<engine::ui::Text*> totalDamageTexts;
  engine::ui::Text* goldText = nullptr;
  engine::ui::Text* elixirText = nullptr;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnGameEnded(Events::WinLoseGameEndedEvent& e);
  void OnCollectLoot(Events::CollectLootEvent& e);
  // Stars outside 1..stars.size() light nothing.
  void OnCollectStar(Events::CollectStarEvent& e);
  // Shows the destruction, |100 - the remaining percentage|.
  void OnDestroyBuilding(Events::DestroyBuildingEvent& e);
  void OnInWarGameState(Events::InWarGameStateEvent& e);

  std::unique_ptr<Events::GenericEventHandler<Events::WinLoseGameEndedEvent>> _gameEndedHandler;
  std::unique_ptr<CollectLootEventHandler> _collectLootHandler;
  std::unique_ptr<CollectStarEventHandler> _collectStarHandler;
  std::unique_ptr<DamagePercentEventHandler> _damagePercentHandler;
  std::unique_ptr<Events::GenericEventHandler<Events::InWarGameStateEvent>> _inWarGameStateHandler;
  bool _isWarGameStart = false;
};

}  // namespace WarZone
