// The root component of a village building: its kind (type data), the one
// BuildingSharedData its parts share, and the three life steps it drives
// through the parts (IVillageBuilding components of its hierarchy, in
// hierarchy order): first build (bought, being placed), load (rebuilt from
// the saved village) and build completion (placement confirmed).
// Created from a template of the building catalogue; the spawner calls one
// of the two initialisations right after instantiation.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/data/dynamic/BuildingContentDynamicData.h"
#include "game/data/static/BuildingStaticData.h"

namespace Global::Data {
class BuildingTypeData;
}

namespace InVillage {
class MapInputAction;
}

namespace InVillage::Buildings {

class BuildingSharedData;
class IVillageBuilding;
class IVillageHutRegistry;
class VillageBuildingVisualController;

class VillageBuilding : public engine::MonoBehaviour {
 public:
  VillageBuilding();
  ~VillageBuilding() override;

  void Construct(MapInputAction* mapInputAction, IVillageHutRegistry* workerSystemManager);

  // A newly bought building or a new random obstacle: a fresh record at
  // level 1 with the kind's building id.
  void InitializeForFirstBuild(engine::Vector2Int midPoint, Global::Data::BuildingContentPtr townHallDynamicData,
                               const Global::Data::BuildingStaticData& staticData, int hutAmount);
  // A building of the saved village, on its saved record.
  void InitializeForLoadVillage(Global::Data::BuildingContentPtr dynamicData,
                                Global::Data::BuildingContentPtr townHallDynamicData,
                                const Global::Data::BuildingStaticData& staticData, int hutAmount);
  // The placement was confirmed: every part's OnCompleteBuild, then a hut registers.
  void OnCompleteBuild();
  // Sets the kind only when the template carries none (obstacle templates).
  void SetTypeData(const Global::Data::BuildingTypeData* typeData);
  // Raises OnCancelBuildingBuild, then destroys the building.
  void CancelBuildForNewBuild();
  void DestroyBuilding();
  // The position as a cell, x and z truncated toward zero.
  engine::Vector2Int GetMidPoint() const;
  // Hands the shared data to the first IVillageWall of the hierarchy, if any.
  // The spawner calls it for the saved walls once all saved buildings stand;
  // a new wall calls it itself when its construction ends.
  void OnInitializeWall();
  // Renames the object after the kind's name and scale (authoring aid).
  void FixName();

  BuildingSharedData* SharedData() const { return _sharedData.get(); }
  // The parts, found on first use and kept.
  const std::vector<IVillageBuilding*>& BuildInitializes();

  // Authored on the template.
  const Global::Data::BuildingTypeData* buildingTypeData = nullptr;
  VillageBuildingVisualController* visualController = nullptr;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void MakeSharedData(Global::Data::BuildingContentPtr dynamicData,
                      Global::Data::BuildingContentPtr townHallDynamicData,
                      const Global::Data::BuildingStaticData& staticData);
  void SetHutData(int hutAmount);
  void ApplyVisuals();
  void SubscribeUpgradeEnd();
  void UnsubscribeUpgradeEnd();
  bool IsBuilderHut() const;
  void AssignHutIfAny();

  MapInputAction* _mapInputAction = nullptr;
  IVillageHutRegistry* _workerSystemManager = nullptr;
  std::unique_ptr<BuildingSharedData> _sharedData;
  std::vector<IVillageBuilding*> _iBuildInitializes;
  engine::Subscription upgradeEndHandler_;
  bool upgradeEndOn_ = false;  // the handler above acts
  engine::Subscription wallStartHandler_;
};

}  // namespace InVillage::Buildings
