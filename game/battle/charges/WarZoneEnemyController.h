// The opponent's side of the charges: on every start signal it replaces its
// producers with one per soldier kind of the announced opponent and starts
// them; at Victory it stops them. A defeat stops nothing, so the opponent
// keeps charging behind the finish view.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/battle/charges/EnemyWarZoneResourceProduction.h"
#include "game/battle/flow/WarGameState.h"
#include "game/battle/flow/WarZoneFinishController.h"
#include "game/battle/opponent/FakeDataGenerator.h"
#include "game/battle/soldier/WarZoneSoldierInputActionManager.h"
#include "game/data/container/GameDataContainer.h"
#include "game/battle/opponent/FakeData.h"
#include "game/core/events/IEventHandler.h"
#include "game/core/events/WarEvents.h"

namespace WarZone {

class WarZoneEnemyController final : public engine::MonoBehaviour,
                                     public Events::IEventHandler<Events::PrepareWarStatusEvent> {
 public:
  void Construct(Global::Data::GameDataContainer* gameDataContainer,
                 WarZoneSoldierInputActionManager* soldierInputActionManager, WarZoneFinishController* finishController,
                 FakeDataGenerator* fakeDataGenerator);

  void OnGeneratedNewFakeData(const FakeData& data);
  void OnGameStateChangedHandler(WarGameState state);
  void Handle(Events::PrepareWarStatusEvent& e) override;
  // Stops and frees the producers of an earlier start, then makes and starts
  // one per opponent soldier, in the opponent's order. A kind the soldier
  // type data lacks gets no producer and a console error; the others start.
  void StartWarProcess();

  // One entry per opponent soldier; empty for a skipped kind.
  const std::vector<std::unique_ptr<EnemyWarZoneResourceProduction>>& Productions() const {
    return _enemyWarZoneResourceProductions;
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void StopAll();

  std::vector<std::unique_ptr<EnemyWarZoneResourceProduction>> _enemyWarZoneResourceProductions;
  Global::Data::GameDataContainer* _gameDataContainer = nullptr;
  WarZoneSoldierInputActionManager* _soldierInputActionManager = nullptr;
  WarZoneFinishController* _finishController = nullptr;
  FakeDataGenerator* _fakeDataGenerator = nullptr;
  FakeData _fakeData;
  engine::Subscription _stateChanged;
  engine::Subscription _fakeDataGenerated;
  bool _busSubscribed = false;
};

}  // namespace WarZone
