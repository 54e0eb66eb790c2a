/*
 * Ties one camp building to the provider that sums up all camps. A new building waits for
 * OnCompleteBuild before it registers, while a loaded one registers at once. Capacity is read from
 * the balance tables on demand and cached, and the cached value limits the housed amount. Leave
 * undoes the subscriptions and the registration, whichever of OnDestroy or the destructor comes
 * first.
 */
#include "game/village/army/VillageArmyCamp.h"

#include <algorithm>
#include <string>

#include "game/core/logging/LogSystem.h"
#include "game/data/types/BuildingTypeData.h"
#include "game/village/army/VillageArmyCampProvider.h"
#include "game/village/buildings/BuildingSharedData.h"
#include "game/village/hubs/InVillageBuildingsUpgradeAction.h"
#include "game/village/hubs/UIArmyActionManager.h"

namespace InVillage::Buildings {

VillageArmyCamp::~VillageArmyCamp() { Leave(); }

void VillageArmyCamp::Construct(VillageArmyCampProvider* villageArmyCampProvider,
                                InGameUI::IArmyCampPanel* panelController,
                                InVillageBuildingsUpgradeAction* villageBuildingsUpgradeAction,
                                UIArmyActionManager* armyActionManager) {
  _villageArmyCampProvider = villageArmyCampProvider;
  _panelController = panelController;
  _armyActionManager = armyActionManager;
  _inVillageBuildingsUpgradeAction = villageBuildingsUpgradeAction;
  // Dropping the old subscription first keeps a repeated Construct from leaving a handler on the
  // earlier action, also when the new one is null.
  _upgradeEndHandler.Reset();
  if (_inVillageBuildingsUpgradeAction)
    _upgradeEndHandler = _inVillageBuildingsUpgradeAction->OnBuildingUpgradeEndAction.Add(
        [this](Global::Data::BuildingCategory category, int type, int level) {
          OnBuildUpgradeEndHandler(category, type, level);
        });
}

void VillageArmyCamp::BuildInitialize(engine::Vector2Int /*midPoint*/) { _isFirstBuild = true; }

void VillageArmyCamp::LoadInitialize(engine::Vector2Int /*midPoint*/) { Register(); }

void VillageArmyCamp::OnCompleteBuild() {
  // A loaded camp has the flag unset and registered in LoadInitialize. A new camp destroyed before
  // this point was never in the provider's totals.
  if (_isFirstBuild) Register();
}

void VillageArmyCamp::Register() {
  // The flag is set only when there is a provider, so a call without one can be repeated later,
  // and a second successful call cannot list the camp twice.
  if (_registered || !_villageArmyCampProvider) return;
  _registered = true;
  _villageArmyCampProvider->AssignCamp(this);
}

int VillageArmyCamp::ReadCapacity() const {
  if (!SharedData() || !SharedData()->TypeData || !SharedData()->DynamicData) return 0;
  const auto& tables = SharedData()->StaticTables().armyBuildingStaticData.armyStaticData;
  const size_t type = SharedData()->TypeData->type;
  const int level = SharedData()->DynamicData->commonContent.level;
  // Levels count from 1 and rows from 0: with three rows, level 3 reads index 2, while levels 0
  // and 4 are logged and give capacity 0.
  if (type >= tables.size() || level < 1 || static_cast<size_t>(level) > tables[type].armyBuildingLevelData.size()) {
    Core::LogSystem::LogError("Building",
                              "No army row for type " + std::to_string(type) + " level " + std::to_string(level), this);
    return 0;
  }
  return tables[type].armyBuildingLevelData[static_cast<size_t>(level - 1)].armyBuildingData.capacity;
}

int VillageArmyCamp::Capacity() {
  _capacity = ReadCapacity();
  return _capacity;
}

// The limit is the cached capacity, which is 0 until the first read, so Capacity or
// GetEmptyCapacity has to run before soldiers are added. With a capacity of 20, a value of 25 is
// stored as 20.
void VillageArmyCamp::SetHavingSoldiersAmount(int value) { _havingSoldiersAmount = std::min(value, _capacity); }

// Goes negative when the capacity read now is below the housed amount, for example 0 from a
// missing row with 20 housed gives -20.
int VillageArmyCamp::GetEmptyCapacity() { return Capacity() - _havingSoldiersAmount; }

void VillageArmyCamp::OnBuildUpgradeEndHandler(Global::Data::BuildingCategory category, int type, int /*level*/) {
  if (!SharedData() || !SharedData()->TypeData) return;
  // The event names a kind of building, not an instance, so camps of the same category and type
  // all pass this test.
  if (category != SharedData()->TypeData->category || type != static_cast<int>(SharedData()->TypeData->type)) return;
  _capacity = ReadCapacity();
  if (_armyActionManager) _armyActionManager->OnUpdateArmyCampCapacity();
}

void VillageArmyCamp::Start() {
  if (!SharedData()) return;
  _transportHandler = SharedData()->EventData.OnChangedBuildingTransportForInGame.Add(
      [this](engine::Vector2Int first, engine::Vector2Int last) {
        if (first == last) return;
        // Cell coordinates map to the ground plane: cell (3, 5) becomes the point (3, 0, 5).
        OnChangeTransport(engine::Vector3(static_cast<float>(first.x), 0, static_cast<float>(first.y)),
                          engine::Vector3(static_cast<float>(last.x), 0, static_cast<float>(last.y)));
      });
}

void VillageArmyCamp::OnDestroy() { Leave(); }

void VillageArmyCamp::Leave() {
  _upgradeEndHandler.Reset();
  _inVillageBuildingsUpgradeAction = nullptr;
  _transportHandler.Reset();
  // The flag is cleared before the call, so a second Leave finds nothing to remove.
  if (_registered && _villageArmyCampProvider) {
    _registered = false;
    _villageArmyCampProvider->RemoveCamp(this);
  }
}

}  // namespace InVillage::Buildings
