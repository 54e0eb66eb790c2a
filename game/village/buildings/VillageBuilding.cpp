/*
 * Owns the shared data and passes each life step on to the parts. Either initialisation first
 * builds the data through MakeSharedData, then picks the hut row, then hands the data to the parts
 * and runs their step, and last applies the visuals. OnCompleteBuild follows only for a building
 * that was placed by hand. The upgrade-end subscription lives on the shared data's event, so it is
 * renewed whenever that data is replaced or the component is enabled again.
 */
#include "game/village/buildings/VillageBuilding.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/logging/LogSystem.h"
#include "game/data/types/BuildingKinds.h"
#include "game/data/types/BuildingTypeData.h"
#include "game/village/buildings/BuildingSharedData.h"
#include "game/village/buildings/IVillageBuilding.h"
#include "game/village/buildings/IVillageHutRegistry.h"
#include "game/village/buildings/IVillageWall.h"
#include "game/village/buildings/VillageBuildingVisualController.h"
#include "game/village/hubs/MapInputAction.h"

namespace InVillage::Buildings {

using namespace Global::Data;

VillageBuilding::VillageBuilding() = default;
// The shared data first: its events then let go of every handler still in
// them (this part's own among them) in one pass over their own memory,
// instead of each subscription reaching back into them.
VillageBuilding::~VillageBuilding() { _sharedData.reset(); }

void VillageBuilding::Construct(MapInputAction* mapInputAction, IVillageHutRegistry* workerSystemManager) {
  _mapInputAction = mapInputAction;
  _workerSystemManager = workerSystemManager;
}

// The list is kept once it is non-empty, so a part added after the first call is left out of every
// later step. An empty result is searched for again.
const std::vector<IVillageBuilding*>& VillageBuilding::BuildInitializes() {
  // Parts on hidden children take part too: their widgets show later.
  if (_iBuildInitializes.empty()) _iBuildInitializes = GetComponentsInChildren<IVillageBuilding>(true);
  return _iBuildInitializes;
}

void VillageBuilding::MakeSharedData(BuildingContentPtr dynamicData, BuildingContentPtr townHallDynamicData,
                                     const BuildingStaticData& staticData) {
  // The handler hangs on the old data's event, and that data is destroyed by the assignment below,
  // so it is released first.
  UnsubscribeUpgradeEnd();
  auto shared = std::make_unique<BuildingSharedData>();
  shared->DynamicData = std::move(dynamicData);
  shared->TownHallDynamicData = std::move(townHallDynamicData);
  shared->VillageBuilding = this;
  shared->TypeData = buildingTypeData;
  // Only the address is kept, so the caller's tables must outlive this building's shared data.
  shared->StaticData = &staticData;
  _sharedData = std::move(shared);
  // Runs after all inputs are stored and before any part sees the data.
  _sharedData->ParseCommonData();
  SubscribeUpgradeEnd();
}

void VillageBuilding::SetHutData(int hutAmount) {
  // Zero means no hut row is wanted. The rows are read through the shared data, so MakeSharedData
  // must have run before this.
  if (hutAmount == 0 || !buildingTypeData || buildingTypeData->category != BuildingCategory::Uniques) return;
  const auto& rows = _sharedData->StaticTables().uniquesBuildingStaticData.hutBuildingStaticData.levelData;
  if (hutAmount < 1 || static_cast<size_t>(hutAmount) > rows.size()) {
    Core::LogSystem::LogError("Building", "No hut row for " + std::to_string(hutAmount) + " huts", this);
    return;
  }
  // The amount counts from one: 3 huts take rows[2]. Negative amounts and amounts beyond the table
  // were logged and turned away above.
  _sharedData->HutStaticData = rows[static_cast<size_t>(hutAmount - 1)];
}

void VillageBuilding::InitializeForFirstBuild(engine::Vector2Int midPoint, BuildingContentPtr townHallDynamicData,
                                              const BuildingStaticData& staticData, int hutAmount) {
  auto record = std::make_shared<BuildingContentDynamicData>();
  // The fresh record starts at cell 0, 0 with id 0. midPoint is not written here; it goes only to
  // the parts.
  record->commonContent.positionX = 0;
  record->commonContent.positionZ = 0;
  record->commonContent.level = 1;
  record->commonContent.uniqueId = 0;
  record->commonContent.buildingId = buildingTypeData ? buildingTypeData->id : 0;
  MakeSharedData(std::move(record), std::move(townHallDynamicData), staticData);
  SetHutData(hutAmount);
  // Two passes, so that every part already holds the shared data when the first BuildInitialize
  // runs and may reach its siblings.
  for (IVillageBuilding* part : BuildInitializes()) part->SetSharedData(_sharedData.get());
  for (IVillageBuilding* part : BuildInitializes()) part->BuildInitialize(midPoint);
  ApplyVisuals();
  // A new wall joins its neighbours once its construction is over.
  if (buildingTypeData && buildingTypeData->category == BuildingCategory::Wall)
    wallStartHandler_ = _sharedData->EventData.OnCompleteBuildProcess.Add([this] { OnInitializeWall(); });
}

void VillageBuilding::InitializeForLoadVillage(BuildingContentPtr dynamicData, BuildingContentPtr townHallDynamicData,
                                               const BuildingStaticData& staticData, int hutAmount) {
  // The cell is read before the record is moved away on the next line; afterwards dynamicData is
  // empty. A null record gives the default cell.
  const engine::Vector2Int cell = dynamicData ? dynamicData->commonContent.GetMidPoint() : engine::Vector2Int{};
  MakeSharedData(std::move(dynamicData), std::move(townHallDynamicData), staticData);
  SetHutData(hutAmount);
  // Here each part is given the data and loaded in the same pass, so a part's LoadInitialize
  // cannot count on later parts having theirs.
  for (IVillageBuilding* part : BuildInitializes()) {
    part->SetSharedData(_sharedData.get());
    part->LoadInitialize(cell);
  }
  ApplyVisuals();
  AssignHutIfAny();
}

void VillageBuilding::OnCompleteBuild() {
  for (IVillageBuilding* part : BuildInitializes()) part->OnCompleteBuild();
  // A bought hut registers here and not in InitializeForFirstBuild, because until the placement is
  // confirmed it can still be cancelled.
  AssignHutIfAny();
}

void VillageBuilding::SetTypeData(const BuildingTypeData* typeData) {
  // A kind set on the template wins, and a second call changes nothing. It has to come before the
  // initialisations, which read the kind for the record, the hut row and the wall check.
  if (!buildingTypeData) buildingTypeData = typeData;
}

void VillageBuilding::CancelBuildForNewBuild() {
  if (_mapInputAction) _mapInputAction->OnCancelBuildingBuild.Invoke();
  DestroyBuilding();
}

void VillageBuilding::DestroyBuilding() { engine::GameObject::Destroy(gameObject()); }

engine::Vector2Int VillageBuilding::GetMidPoint() const {
  engine::Vector3 p = transform()->position();
  // The cast drops the fraction, so 2.9 gives 2 and -1.7 gives -1, not -2.
  return {static_cast<int>(p.x), static_cast<int>(p.z)};
}

void VillageBuilding::OnInitializeWall() {
  // The search includes inactive children. A building without a wall part is left as it is, so
  // callers need not check the kind.
  if (auto* wall = GetComponentInChildren<IVillageWall>(true)) wall->OnInitializeWall(_sharedData.get());
}

void VillageBuilding::FixName() {
  if (buildingTypeData)
    gameObject()->setName(buildingTypeData->buildingName + "_" + std::to_string(buildingTypeData->scale));
}

void VillageBuilding::OnEnable() { SubscribeUpgradeEnd(); }

// The visuals' handler stays while disabled and does nothing (a village
// unload disables every building just before its events go).
void VillageBuilding::OnDisable() { upgradeEndOn_ = false; }

void VillageBuilding::ApplyVisuals() {
  if (visualController) visualController->InitBuildingSpriteOrAnimator(_sharedData.get());
}

void VillageBuilding::SubscribeUpgradeEnd() {
  // OnEnable can come before the shared data exists; then nothing happens and MakeSharedData
  // subscribes later. While a handler is acting, a repeated call adds no second one.
  if (!_sharedData || (upgradeEndHandler_ && upgradeEndOn_)) return;
  // Back after a disable: to the end of the event, as if dropped then.
  upgradeEndHandler_ = _sharedData->EventData.OnBuildUpgradeEnd.Add([this] {
    // The flag is tested at each raise, since OnDisable clears only the flag and leaves the
    // handler on the event.
    if (upgradeEndOn_) ApplyVisuals();
  });
  upgradeEndOn_ = true;
}

void VillageBuilding::UnsubscribeUpgradeEnd() {
  upgradeEndHandler_.Reset();
  upgradeEndOn_ = false;
}

bool VillageBuilding::IsBuilderHut() const {
  return buildingTypeData && buildingTypeData->category == BuildingCategory::Uniques &&
         buildingTypeData->type == static_cast<int>(BuildingUnique::Hut);
}

void VillageBuilding::AssignHutIfAny() {
  if (IsBuilderHut() && _workerSystemManager) _workerSystemManager->AssignHut(this);
}

}  // namespace InVillage::Buildings
