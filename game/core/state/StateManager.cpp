/*
 * Reads the machine list from JSON and starts its machines, skipping null entries; without a
 * "machines" key the list stays unchanged.
 */
#include "game/core/state/StateManager.h"

#include "engine/platform/Json.h"

namespace Core {

void StateManager::Initialize() {
  for (BaseMachine* machine : machines)
    if (machine) machine->Initialize({});
}

void StateManager::Read(const engine::Json& json, engine::AssetReader& reader) {
  if (auto it = json.find("machines"); it != json.end()) machines = reader.RefList<BaseMachine>(*it);
}

}  // namespace Core
