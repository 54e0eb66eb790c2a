// The battle's spent-soldier summary: counts each kind sent and, when the
// game-ended event comes, shows one row per kind. Nothing in the game sends
// either event yet, so it stays hidden and empty.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/common/BarracksSoldier.h"
#include "game/core/events/GenericEventHandler.h"
#include "game/core/events/WarEvents.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace Global::Data {
class SoldierTypeData;
}

namespace WarZone {

class UISoldierSpentController final : public engine::MonoBehaviour {
 public:
  void SpentSoldier(Events::InWarSendSoldierEvent& e);
  void GameEndedEventHandle(Events::WinLoseGameEndedEvent& e);
  // One row per counted kind, in ascending kind order.
  void GeneratesAllAreas();
  Global::Data::SoldierTypeData* GetSoldierTypeData(Global::Data::BarracksSoldier kind) const;

  const std::map<Global::Data::BarracksSoldier, int>& SpentSoldiers() const { return _spentSoldiers; }

  // Set on the scene.
  engine::GameObject* panelSoldierSpent = nullptr;
  std::string soldierSpentAreaPrefab;
  engine::Transform* spentAreaContainer = nullptr;
  std::vector<Global::Data::SoldierTypeData*> soldierTypeData;

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  std::map<Global::Data::BarracksSoldier, int> _spentSoldiers;
  std::unique_ptr<Events::GenericEventHandler<Events::WinLoseGameEndedEvent>> _gameEndedEventHandler;
  std::unique_ptr<Events::GenericEventHandler<Events::InWarSendSoldierEvent>> _soldierSpentEventHandler;
};

}  // namespace WarZone
