/*
 * Gives building conditions their shared lookups: from the parameters to a unique id, from the id
 * to the building's record, and from category, type and row to the static level tables. Failure is
 * reported as false, null or zero, so a caller has to check each step before using the next. Table
 * rows are handed out as pointers into the writer's own data, not as copies.
 */
#include "game/village/conditions/VillageBuildingConditionBase.h"

#include "game/data/types/BuildingHelper.h"

#include <any>

#include "engine/platform/Json.h"
#include "game/core/notifications/StaticNotificationSender.h"
#include "game/core/utilities/BuildingIdGenerator.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/data/static/BuildingStaticDataWriter.h"

namespace InVillage::Buildings {

using namespace Global::Data;

namespace {
// Bounds-checked access: with three entries, 0 to 2 give a pointer, while -1 and 3 give null. The
// pointer refers into the vector, so it must not be kept across a change to that vector.
template <class Table>
const Table* At(const std::vector<Table>& tables, int index) {
  return index >= 0 && static_cast<size_t>(index) < tables.size() ? &tables[static_cast<size_t>(index)] : nullptr;
}
}  // namespace

void VillageBuildingConditionBase::Read(const engine::Json& json, engine::AssetReader& reader) {
  // A missing key leaves the reference as it was, and the lookups below treat a null one as
  // nothing found.
  if (auto it = json.find("buildingDynamicDataProvider"); it != json.end())
    buildingDynamicDataProvider = reader.Ref<BuildingDynamicDataProvider>(*it);
  if (auto it = json.find("buildingStaticDataWriter"); it != json.end())
    buildingStaticDataWriter = reader.Ref<BuildingStaticDataWriter>(*it);
}

bool VillageBuildingConditionBase::UniqueIdOf(const Core::ConditionParameters& parameters, int& uniqueId) {
  if (parameters.empty()) return false;
  // The pointer form of any_cast yields null on a type mismatch where the value form would throw.
  // The match is exact, so an id stored as a long or an unsigned is refused.
  const int* id = std::any_cast<int>(&parameters[0]);
  if (!id) return false;
  uniqueId = *id;
  return true;
}

bool VillageBuildingConditionBase::FindBuilding(int uniqueId, Building& out) const {
  if (!buildingDynamicDataProvider) return false;
  const auto& content = buildingDynamicDataProvider->BuildingMapData().content;
  if (!content) return false;
  for (const BuildingContentPtr& record : *content) {
    // Null entries in the list are skipped and do not end the search.
    if (!record || record->commonContent.uniqueId != uniqueId) continue;
    // A matching record with a negative buildingId ends the search as not found, before the id is
    // split into category and type. Up to this point out is untouched, so a false result leaves it
    // as the caller passed it.
    if (record->commonContent.buildingId < 0) return false;
    int category = 0;
    Core::BuildingIdGenerator::GetBuildingType(record->commonContent.buildingId, category, out.type);
    out.record = record;
    out.category = static_cast<BuildingCategory>(category);
    out.level = record->commonContent.level;
    return true;
  }
  return false;
}

const BuildingStaticData* VillageBuildingConditionBase::Tables() const {
  return buildingStaticDataWriter ? &buildingStaticDataWriter->staticData : nullptr;
}

bool VillageBuildingConditionBase::HasLevelTable(BuildingCategory category) {
  return Global::Data::BuildingHelper::HasLevelTable(category);
}

// The index is a zero-based row and is not converted from a level here; that is up to the caller.
// Walls and halls have a single table without kinds, so type is ignored for them.
const BuildingCommonContentStaticData* VillageBuildingConditionBase::CommonContentAt(BuildingCategory category,
                                                                                     int type, int index) const {
  const BuildingStaticData* tables = Tables();
  if (!tables) return nullptr;
  switch (category) {
    case BuildingCategory::Resources:
      // Two lookups in a row: an unknown type stops at the first and a missing row at the second,
      // and both end in the null return below.
      if (auto* kind = At(tables->resourcesBuildingStaticData.resourcesData, type))
        if (auto* row = At(kind->resourcesLevelData, index)) return &row->buildingCommonContentStaticData;
      return nullptr;
    case BuildingCategory::Defence:
      if (auto* kind = At(tables->defenceBuildingStaticData.defenceBuildingData, type))
        if (auto* row = At(kind->defenceBuildingLevelData, index)) return &row->buildingData;
      return nullptr;
    case BuildingCategory::Traps:
      if (auto* kind = At(tables->trapBuildingStaticData.trapStaticData, type))
        if (auto* row = At(kind->trapLevelData, index)) return &row->buildingData;
      return nullptr;
    case BuildingCategory::Army:
      if (auto* kind = At(tables->armyBuildingStaticData.armyStaticData, type))
        if (auto* row = At(kind->armyBuildingLevelData, index)) return &row->commonContent;
      return nullptr;
    case BuildingCategory::Wall:
      if (auto* row = At(tables->wallBuildingStaticData.wallBuildingLevelContent, index)) return &row->commonContent;
      return nullptr;
    case BuildingCategory::Hall:
      if (auto* row = At(tables->hallBuildingStaticData.hallBuildingLevelContent, index)) return &row->commonContent;
      return nullptr;
    default:
      return nullptr;
  }
}

// Measures the same tables that CommonContentAt reads, so a count of 5 means rows 0 to 4 can be
// found there. An unknown type or a category without a table here gives 0.
int VillageBuildingConditionBase::LevelCount(BuildingCategory category, int type) const {
  const BuildingStaticData* tables = Tables();
  if (!tables) return 0;
  // The null test comes before levels dereferences the kind. The accessors passed in return by
  // reference, so a table is measured without being copied.
  auto count = [](const auto* kind, const auto& levels) { return kind ? static_cast<int>(levels(*kind).size()) : 0; };
  switch (category) {
    case BuildingCategory::Resources:
      return count(
          At(tables->resourcesBuildingStaticData.resourcesData, type),
          [](const ResourcesData& k) -> const auto& { return k.resourcesLevelData; });
    case BuildingCategory::Defence:
      return count(
          At(tables->defenceBuildingStaticData.defenceBuildingData, type),
          [](const DefenceBuildingData& k) -> const auto& { return k.defenceBuildingLevelData; });
    case BuildingCategory::Traps:
      return count(
          At(tables->trapBuildingStaticData.trapStaticData, type),
          [](const TrapStaticData& k) -> const auto& { return k.trapLevelData; });
    case BuildingCategory::Army:
      return count(
          At(tables->armyBuildingStaticData.armyStaticData, type),
          [](const ArmyStaticData& k) -> const auto& { return k.armyBuildingLevelData; });
    case BuildingCategory::Wall:
      return static_cast<int>(tables->wallBuildingStaticData.wallBuildingLevelContent.size());
    case BuildingCategory::Hall:
      return static_cast<int>(tables->hallBuildingStaticData.hallBuildingLevelContent.size());
    default:
      return 0;
  }
}

// With no sender present the message is dropped, so a condition can still be checked where nothing
// shows notifications.
void VillageBuildingConditionBase::Notify(const std::string& message) {
  if (auto* sender = Core::StaticNotificationSender::Instance()) sender->MessageSender(message);
}

}  // namespace InVillage::Buildings
