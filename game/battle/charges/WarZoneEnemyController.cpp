/*
 * Keeps the latest announced opponent and, when the start signal comes, builds and starts one
 * producer for each of its soldiers. Construct connects it to the finish controller and the data
 * generator, while OnEnable connects it to the event bus. The opponent has to be announced before
 * the start signal, because StartWarProcess reads only the stored copy.
 */
#include "game/battle/charges/WarZoneEnemyController.h"

#include <exception>
#include <string>

#include "engine/core/Console.h"
#include "engine/core/Enum.h"
#include "game/battle/flow/WarZoneFinishController.h"
#include "game/battle/opponent/FakeDataGenerator.h"
#include "game/core/events/EventBusProvider.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/types/SoldierTypeDataProvider.h"

namespace WarZone {

void WarZoneEnemyController::Construct(Global::Data::GameDataContainer* gameDataContainer,
                                       WarZoneSoldierInputActionManager* soldierInputActionManager,
                                       WarZoneFinishController* finishController,
                                       FakeDataGenerator* fakeDataGenerator) {
  _gameDataContainer = gameDataContainer;
  _soldierInputActionManager = soldierInputActionManager;
  _finishController = finishController;
  _fakeDataGenerator = fakeDataGenerator;
  // Dropped first so that a second Construct keeps no callback from the earlier objects, even when
  // the new argument is null.
  _stateChanged.Reset();
  _fakeDataGenerated.Reset();
  if (_finishController)
    _stateChanged = _finishController->AddOnGameStateChangedAction(
        [this](WarGameState state) { OnGameStateChangedHandler(state); });
  if (_fakeDataGenerator)
    _fakeDataGenerated =
        _fakeDataGenerator->AddOnGeneratedNewFakeData([this](const FakeData& data) { OnGeneratedNewFakeData(data); });
}

void WarZoneEnemyController::OnEnable() {
  // The flag keeps this object on the bus at most once and pairs each removal with an earlier
  // subscription.
  if (_busSubscribed) return;
  _busSubscribed = true;
  Events::EventBusProvider::Instance().Subscribe<Events::PrepareWarStatusEvent>(this);
}

void WarZoneEnemyController::OnDisable() {
  if (_busSubscribed) {
    _busSubscribed = false;
    Events::EventBusProvider::Instance().UnSubscribe<Events::PrepareWarStatusEvent>(this);
  }
  _stateChanged.Reset();
  _fakeDataGenerated.Reset();
  StopAll();
}

// Producers hold their own copy of their soldier, so a new opponent changes nothing until the next
// start signal.
void WarZoneEnemyController::OnGeneratedNewFakeData(const FakeData& data) { _fakeData = data; }

void WarZoneEnemyController::OnGameStateChangedHandler(WarGameState state) {
  if (state == WarGameState::Victory) StopAll();
}

void WarZoneEnemyController::Handle(Events::PrepareWarStatusEvent& e) {
  if (!e.IsStart) StartWarProcess();
}

void WarZoneEnemyController::StartWarProcess() {
  // Timers are stopped before their producers are freed by the clear below.
  StopAll();
  _enemyWarZoneResourceProductions.clear();
  // Sized up front so that slot i belongs to soldier i. If the second of three has no type data,
  // slots 0 and 2 are filled and slot 1 stays null.
  _enemyWarZoneResourceProductions.resize(_fakeData.soldiers.size());
  auto* types = _gameDataContainer ? _gameDataContainer->soliderTypeDataProvider : nullptr;
  for (size_t i = 0; i < _fakeData.soldiers.size(); ++i) {
    const FakeDataSoldier& soldier = _fakeData.soldiers[i];
    const Global::Data::SoldierTypeData* typeData = nullptr;
    try {
      // A missing provider takes the same path as a failed lookup: each soldier is logged and
      // skipped, and the war start itself does not fail.
      if (!types) throw std::runtime_error("no soldier type data");
      typeData = &types->GetData(soldier.type);
    } catch (const std::exception& e) {
      engine::Debug::LogError("WarZoneEnemyController: the opponent's " + std::string(engine::EnumName(soldier.type)) +
                                  " has no type data and is left out (" + e.what() + ")",
                              this);
      continue;
    }
    auto production = std::make_unique<EnemyWarZoneResourceProduction>(typeData, _soldierInputActionManager, soldier);
    production->StartTimer();
    // Moving the pointer leaves the producer at its address, so the timer already running is not
    // disturbed.
    _enemyWarZoneResourceProductions[i] = std::move(production);
  }
}

// Stops the timers but keeps the producers, which Productions still shows until the next start.
// Skipped soldiers leave null entries, hence the test.
void WarZoneEnemyController::StopAll() {
  for (auto& production : _enemyWarZoneResourceProductions)
    if (production) production->StopTimer();
}

}  // namespace WarZone
