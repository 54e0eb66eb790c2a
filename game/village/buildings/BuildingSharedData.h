// The state every part of one village building shares: the balance tables
// copied at initialisation, the common balance data of the current level,
// the saved record (shared with the village map, so changing it changes the
// map), the town hall's record, the event set, and links to the parts others
// must reach. Owned by the building's VillageBuilding; parts hold a pointer
// that is valid while the building lives.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "game/data/dynamic/BuildingContentDynamicData.h"
#include "game/data/static/BuildingStaticData.h"
#include "game/data/static/UniquesBuildingStaticData.h"
#include "game/village/buildings/BuildingEventData.h"
#include "game/village/buildings/BuildingManufacturingData.h"

namespace engine {
class Object;
}

namespace Global::Data {
class BuildingTypeData;
}

namespace InVillage::Buildings {

class BaseBuildingUpgrade;
class VillageBuilding;
class VillageBuildingInputReader;
class VillageCollectorBase;

class BuildingSharedData {
 public:
  BuildingSharedData() = default;
  BuildingSharedData(const BuildingSharedData&) = delete;
  BuildingSharedData& operator=(const BuildingSharedData&) = delete;

  // Total build time in seconds: the hut table's for builder huts, the
  // current level's otherwise (0 for a hut without hut data).
  int GetBuildTime() const;
  // Construction still runs: buildDate is set and less than the build time
  // has passed (local clock). leftSeconds = time left, whole seconds.
  bool IsInBuildProcess(int& leftSeconds) const;
  bool IsInBuildProcess() const;
  // An upgrade still runs. An overdue one ends here: through its upgrade
  // part while that runs it, else by OnUpgradeEnd alone (UpgradeEndUnsaved).
  bool IsInUpgradeProcess(int& leftTime);
  // The next level's common data; an empty record at the last level.
  Global::Data::BuildingCommonContentStaticData GetNextLevelCommonStaticData() const;
  // The hall row whose level field equals `level`; an empty record when none.
  Global::Data::BuildingCommonContentStaticData GetTownHallData(int level) const;
  // Level + 1, upgrade date cleared, the new level's data loaded, OnBuildUpgradeEnd raised.
  void OnUpgradeEnd();
  void UpgradeCancel();
  // Destroys the building.
  void BuildingProcessCancel();
  // The first-tap collect: true once per load, when the collector holds enough.
  [[nodiscard]] bool TryCollect();
  // Loads CommonContentStaticData for the record's level.
  void ParseCommonData();
  // The kind's entry of the matching table (first with that kind), or nullptr.
  const Global::Data::ResourcesData* GetResourcesData(int type) const;
  const Global::Data::DefenceBuildingData* GetDefenceBuildingData(int type) const;
  const Global::Data::TrapStaticData* GetTrapData(int type) const;
  const Global::Data::ArmyStaticData* GetArmyBuildingData(int type) const;
  // The resource table row of the record's kind (its position) and level, or
  // nullptr, logged against `context`, when the tables lack it or the type or
  // record is missing.
  const Global::Data::ResourcesSpecificData* GetResourcesLevelData(const engine::Object* context) const;
  // A fresh collector link for this building.
  void SubscribeManufacturing(VillageCollectorBase* collector);

  // The static tables it was made with: the tables asset's own, shared by
  // every building (a copy each cost a village of thousands dearly), so they
  // must outlive it. Empty tables until set.
  const Global::Data::BuildingStaticData& StaticTables() const;
  const Global::Data::BuildingStaticData* StaticData = nullptr;
  Global::Data::BuildingCommonContentStaticData CommonContentStaticData;
  Global::Data::BuildingContentPtr DynamicData;
  Global::Data::BuildingContentPtr TownHallDynamicData;
  Buildings::VillageBuilding* VillageBuilding = nullptr;
  const Global::Data::BuildingTypeData* TypeData = nullptr;
  BuildingEventData EventData;
  std::unique_ptr<BuildingManufacturingData> ManufacturingData;
  BaseBuildingUpgrade* BuildingUpgrade = nullptr;
  VillageBuildingInputReader* InputReader = nullptr;
  // Builder huts only; empty when the hut table has no row for the hut count.
  std::optional<Global::Data::HutBuildingContentStaticData> HutStaticData;
  bool IsRemoving = false;
  // The level rose on the record alone (an upgrade found over before its
  // part resumed it); the upgrade part writes the map.
  bool UpgradeEndUnsaved = false;
  // Its place in the input filter's list, kept by the filter alone.
  static constexpr size_t kNoSlot = static_cast<size_t>(-1);
  size_t InputFilterSlot = kNoSlot;

 private:
  // Elapsed seconds since the date text (local clock); nullopt when it does not parse.
  static std::optional<double> SecondsSince(const std::string& date);
  int Level() const;
};

}  // namespace InVillage::Buildings
