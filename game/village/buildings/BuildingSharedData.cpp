/*
 * Works out from a building's saved record and the balance tables what is true of it now: build or
 * upgrade time left, and the data of its level. Dates stay as text in the record and are compared
 * with the local clock at each question, so no timer is kept. A level change goes to the record
 * first, then the data is reloaded, then listeners are told. Asking about an upgrade can itself
 * finish it.
 */
#include "game/village/buildings/BuildingSharedData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/DateTime.h"
#include "game/core/logging/LogSystem.h"
#include "game/data/types/BuildingKinds.h"
#include "game/data/types/BuildingTypeData.h"
#include "game/village/buildings/BaseBuildingUpgrade.h"
#include "game/village/buildings/BuildingLevelTables.h"
#include "game/village/buildings/VillageBuilding.h"

namespace InVillage::Buildings {

using namespace Global::Data;

namespace {
constexpr const char* kLogId = "Building";

// A clock far from the saved date must not overflow the count.
int ClampedSeconds(double seconds) {
  // The clamp comes before the cast because converting a double outside int's range is undefined.
  // A date a century back gives about 3.15 billion seconds, which becomes 2147483647.
  return static_cast<int>(
      std::clamp<double>(seconds, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

const BuildingStaticData& BuildingSharedData::StaticTables() const {
  // One empty table set for the whole program, so the returned reference stays valid and lookups
  // before StaticData is set need no null test.
  static const BuildingStaticData kNone;
  return StaticData ? *StaticData : kNone;
}

int BuildingSharedData::Level() const { return DynamicData ? DynamicData->commonContent.level : 1; }

// A date ahead of the clock gives a negative count, so the callers see more time left than the
// whole job: -60 of 300 seconds leaves 360.
std::optional<double> BuildingSharedData::SecondsSince(const std::string& date) {
  auto parsed = engine::DateTime::TryParseInvariant(date);
  if (!parsed) {
    Core::LogSystem::LogError(kLogId, "Date does not parse: " + date);
    return std::nullopt;
  }
  return (engine::DateTime::Now() - *parsed).TotalSeconds();
}

int BuildingSharedData::GetBuildTime() const {
  // With no hut data the total is 0, so IsInBuildProcess reports the job over for any build date
  // that is not in the future.
  if (TypeData && TypeData->category == BuildingCategory::Uniques)
    return HutStaticData ? HutStaticData->buildTime.TotalSeconds() : 0;
  return CommonContentStaticData.buildTime.TotalSeconds();
}

bool BuildingSharedData::IsInBuildProcess(int& leftSeconds) const {
  leftSeconds = 0;
  // An empty date means no job. It is tested before parsing so that finished buildings do not log
  // a date error.
  if (!DynamicData || DynamicData->commonContent.buildDate.empty()) return false;
  const int total = GetBuildTime();
  auto elapsed = SecondsSince(DynamicData->commonContent.buildDate);
  // A date that does not parse counts as finished. Otherwise, with a total of 60, 12.7 seconds
  // passed leaves 48 and 59.9 leaves 1.
  if (!elapsed || *elapsed >= total) return false;
  // Whole seconds passed, so a job never shows less than a second left.
  leftSeconds = ClampedSeconds(total - std::trunc(*elapsed));
  return true;
}

bool BuildingSharedData::IsInBuildProcess() const {
  int left = 0;
  return IsInBuildProcess(left);
}

// Not const, since a call may raise the level and fire events. Callers should not hold on to level
// data across it.
bool BuildingSharedData::IsInUpgradeProcess(int& leftTime) {
  leftTime = 0;
  if (!DynamicData || DynamicData->commonContent.upgradeDate.empty()) return false;
  const int total = GetNextLevelCommonStaticData().buildTime.TotalSeconds();
  auto elapsed = SecondsSince(DynamicData->commonContent.upgradeDate);
  // An unreadable date neither runs nor ends the upgrade: level and date stay as they are, and the
  // caller gets false with 0 left.
  if (!elapsed) return false;
  // The cast drops the fraction, so 0.5 seconds left becomes 0 and the upgrade ends now. An
  // overdue one gives a negative number, reset to 0 below.
  leftTime = ClampedSeconds(static_cast<double>(total) - *elapsed);
  if (leftTime > 0) return true;
  leftTime = 0;
  // A running upgrade ends through its part (builder, hub, map); one that
  // its part has not resumed yet only rises here.
  if (BuildingUpgrade && BuildingUpgrade->IsInUpgradeProcess) {
    BuildingUpgrade->UpgradeEnd();
    // Returning here keeps the record-only path below from adding a second level.
    return false;
  }
  // This clears the upgrade date, so the next call stops at the empty-date test and the level
  // rises only once. Its listeners run before UpgradeEndUnsaved is set.
  OnUpgradeEnd();
  UpgradeEndUnsaved = true;
  return false;
}

BuildingCommonContentStaticData BuildingSharedData::GetNextLevelCommonStaticData() const {
  BuildingCommonContentStaticData out;
  if (!TypeData) return out;
  if (TypeData->category == BuildingCategory::Army) GetArmyBuildingData(TypeData->type);
  // The result is not checked, as having no next row is normal at the last level. ParseCommonData
  // does log a missing row, because there it is the current level.
  BuildingLevelTables::Find(StaticTables(), TypeData->category, TypeData->type, Level() + 1, out);
  return out;
}

BuildingCommonContentStaticData BuildingSharedData::GetTownHallData(int level) const {
  const auto* row = BuildingLevelTables::Hall(StaticTables(), level);
  return row ? row->commonContent : BuildingCommonContentStaticData{};
}

void BuildingSharedData::ParseCommonData() {
  // Reset first, so a missing type or row leaves an empty record and not the values of the former
  // level.
  CommonContentStaticData = BuildingCommonContentStaticData{};
  if (!TypeData) return;
  const int level = Level();
  if (TypeData->category == BuildingCategory::Army) {
    Core::LogSystem::LogError(kLogId, "Type is " + std::to_string(TypeData->type));
    Core::LogSystem::LogError(kLogId, "Level is " + std::to_string(level - 1));
    Core::LogSystem::LogError(kLogId,
                              "Building name is " + engine::EnumName(static_cast<BuildingArmy>(TypeData->type)));
    GetArmyBuildingData(TypeData->type);
  }
  if (BuildingLevelTables::Find(StaticTables(), TypeData->category, TypeData->type, level, CommonContentStaticData) ==
      BuildingLevelTables::Result::Missing)
    Core::LogSystem::LogError(kLogId,
                              "No balance data for " + TypeData->buildingName + " level " + std::to_string(level));
}

void BuildingSharedData::OnUpgradeEnd() {
  if (!DynamicData) return;
  // ParseCommonData reads the level from the record, so it must rise first: 3 becomes 4, then row
  // 4 is loaded. The event comes last, so listeners see the new level with its data.
  DynamicData->commonContent.level += 1;
  DynamicData->commonContent.upgradeDate.clear();
  ParseCommonData();
  EventData.OnBuildUpgradeEnd.Invoke();
}

void BuildingSharedData::UpgradeCancel() {
  if (DynamicData) DynamicData->commonContent.upgradeDate.clear();
}

void BuildingSharedData::BuildingProcessCancel() {
  if (VillageBuilding) VillageBuilding->DestroyBuilding();
}

bool BuildingSharedData::TryCollect() {
  if (!ManufacturingData || ManufacturingData->IsCollected) return false;
  // Marked before the amount is tested, so the first call uses up the chance even when it returns
  // false.
  ManufacturingData->IsCollected = true;
  return ManufacturingData->CanCollectable();
}

const ResourcesData* BuildingSharedData::GetResourcesData(int type) const {
  return BuildingLevelTables::Resources(StaticTables(), type);
}

const ResourcesSpecificData* BuildingSharedData::GetResourcesLevelData(const engine::Object* context) const {
  if (!TypeData || !DynamicData) return nullptr;
  const auto& tables = StaticTables().resourcesBuildingStaticData.resourcesData;
  // A negative type turns into a huge unsigned number and fails the range test below.
  const size_t type = TypeData->type;
  const int level = DynamicData->commonContent.level;
  if (type >= tables.size() || level < 1 || static_cast<size_t>(level) > tables[type].resourcesLevelData.size()) {
    Core::LogSystem::LogError(
        "Building", "No resource row for type " + std::to_string(type) + " level " + std::to_string(level), context);
    return nullptr;
  }
  // Levels count from 1 and rows from 0, so level 3 reads row 2. The pointer leads into the shared
  // tables, not to a copy.
  return &tables[type].resourcesLevelData[static_cast<size_t>(level - 1)].resourcesSpecificData;
}

const DefenceBuildingData* BuildingSharedData::GetDefenceBuildingData(int type) const {
  return BuildingLevelTables::Defence(StaticTables(), type);
}

const TrapStaticData* BuildingSharedData::GetTrapData(int type) const {
  return BuildingLevelTables::Trap(StaticTables(), type);
}

const ArmyStaticData* BuildingSharedData::GetArmyBuildingData(int type) const {
  Core::LogSystem::LogError(kLogId, engine::EnumName(static_cast<BuildingArmy>(type)));
  return BuildingLevelTables::Army(StaticTables(), type);
}

void BuildingSharedData::SubscribeManufacturing(VillageCollectorBase* collector) {
  // Replacing the link destroys the former one, so pointers to the old ManufacturingData must not
  // be kept.
  ManufacturingData = std::make_unique<BuildingManufacturingData>(collector);
}

}  // namespace InVillage::Buildings
