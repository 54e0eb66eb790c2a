/*
 * Instantiates a building by its id from a list of models, and keeps the spawner that awoke last
 * in a static pointer.
 */
#include "game/battle/flow/MonoBuildingSpawner.h"

#include "engine/core/Console.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/Prefabs.h"
#include "game/data/types/BuildingTypeData.h"

namespace WarZone {

void MonoBuildingSpawner::Awake() {
  // A function-local static runs its initializer once per process, so many spawners awaking
  // register a single reset.
  static const bool registered = [] {
    engine::ProcessState::RegisterReset([] { _instance = nullptr; });
    return true;
  }();
  (void)registered;
  _instance = this;
}

void MonoBuildingSpawner::OnDestroy() {
  // Leaves the pointer alone when a later spawner has already taken it.
  if (_instance == this) _instance = nullptr;
}

engine::GameObject* MonoBuildingSpawner::Create(int id) {
  for (const MonoBuildingModel& model : _warVirtualBuildingModels) {
    if (!model.BuildingTypeData || model.BuildingTypeData->ID() != id) continue;
    // The first model with the id decides: if its template is not registered, the result is
    // nullptr and later entries are not tried.
    if (!engine::Prefabs::Has(model.Prefab)) {
      engine::Debug::LogError("MonoBuildingSpawner: the template '" + model.Prefab + "' of building id " +
                                  std::to_string(id) + " is not registered",
                              this);
      return nullptr;
    }
    return engine::Instantiate(model.Prefab);
  }
  engine::Debug::LogError("MonoBuildingSpawner: no building model has the id " + std::to_string(id), this);
  return nullptr;
}

}  // namespace WarZone
