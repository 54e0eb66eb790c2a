/*
 * Spawns the villagers and answers their requests for somewhere to walk. Start hands each villager
 * a pointer to this manager, and the villager's loop then calls GetRandomBuildingIndex for each
 * trip. The saved map is read afresh on each request through a weak reference, so changes to it
 * count from the next draw and a vanished provider yields nullptr.
 */
#include "game/village/villagers/VillagerManager.h"

#include <algorithm>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/common/BuildingCategory.h"
#include "game/core/utilities/BuildingIdGenerator.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/village/villagers/VillagerController.h"
#include "game/village/villagers/VillagerTemplate.h"

namespace InVillage::VillagerSystem {

namespace {

bool IsObstacle(const Global::Data::BuildingContentPtr& record) {
  // A null record counts as an obstacle, so it is never handed out as a destination.
  if (!record) return true;
  int category = 0, type = 0;
  Core::BuildingIdGenerator::GetBuildingType(record->commonContent.buildingId, category, type);
  return category == static_cast<int>(Global::Data::BuildingCategory::Obstacle);
}

}  // namespace

void VillagerManager::Construct(Global::Data::GameDataContainer* gameDataContainer) {
  _dynamicDataProvider = gameDataContainer ? gameDataContainer->userBuildingDynamicDataProvider : nullptr;
}

Global::Data::BuildingContentPtr VillagerManager::GetRandomBuildingIndex() const {
  const Global::Data::BuildingDynamicDataProvider* provider = _dynamicDataProvider.get();
  if (!provider || !provider->BuildingMapData().content) return nullptr;
  const Global::Data::BuildingContentList& records = *provider->BuildingMapData().content;
  // This test is what guarantees that the loop below can end. It also holds for an empty list, so
  // the draw never runs with a size of 0.
  if (std::all_of(records.begin(), records.end(), IsObstacle)) return nullptr;
  while (true) {
    // The upper bound is excluded, so the index stays within the list. Redrawing keeps the choice
    // even among the buildings: with 4 buildings in 10 records a draw succeeds 4 times in 10,
    // about 2.5 draws on average.
    const Global::Data::BuildingContentPtr& record =
        records[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(records.size())))];
    if (!IsObstacle(record)) return record;
  }
}

void VillagerManager::Start() {
  for (int i = 0; i < villagerCount; ++i) {
    engine::GameObject* go = nullptr;
    // A registered prefab of that name takes precedence over the built-in template.
    if (engine::Prefabs::Has(villagerController.name)) {
      go = engine::Instantiate(villagerController.name, startPosition, engine::Quaternion::identity(), transform());
    } else {
      const engine::Vector3 at = startPosition;
      // The position is set inside the builder, so the villager already stands at its start when
      // the builder returns it.
      go = engine::Instantiate(engine::PrefabBuilder([at](engine::Transform* parent) {
                                 engine::GameObject* villager = BuildVillager(parent);
                                 villager->transform()->setPosition(at);
                                 return villager;
                               }),
                               transform());
    }
    auto* villager = go ? go->GetComponent<VillagerController>() : nullptr;
    if (!villager) {
      engine::Debug::LogError("VillagerManager: the villager template has no VillagerController", this);
      // A copy without the controller could never walk, so it is removed and the loop goes on with
      // the next; fewer than villagerCount villagers may result.
      if (go) engine::GameObject::Destroy(go);
      continue;
    }
    villager->Initialize(this);
  }
}

}  // namespace InVillage::VillagerSystem
