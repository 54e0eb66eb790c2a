/*
 * Answers questions about the saved village by walking its list of records, and converts that list
 * to and from a JSON tree. Queries for one kind of building compare the building id, while those
 * for storages decode the id into a category and a type. The record queries return the shared
 * records themselves, so a change made through a result is a change to the map.
 */
#include "game/data/dynamic/BuildingMapDynamicData.h"

#include <algorithm>

#include "game/common/BuildingCategory.h"
#include "game/core/utilities/BuildingIdGenerator.h"
#include "game/data/save/LocalDataJson.h"
#include "game/data/types/BuildingHelper.h"
#include "game/data/types/BuildingKinds.h"

namespace Global::Data {

namespace {
// Compared directly with the buildingId of the saved records; if the two stopped matching, the
// level queries would answer 0 as if the building were absent.
constexpr int kTownHallId = 50;
constexpr int kBarracksId = 30;
constexpr int kLaboratoryId = 32;

// An absent list reads as an empty one; empty slots are skipped by every query.
const BuildingContentList& Records(const std::shared_ptr<BuildingContentList>& content) {
  // Static because a reference is returned: a local empty list would be gone before the caller
  // walked it.
  static const BuildingContentList empty;
  return content ? *content : empty;
}

BuildingContentPtr FirstWithId(const std::shared_ptr<BuildingContentList>& content, int buildingId) {
  for (const BuildingContentPtr& r : Records(content))
    if (r && r->commonContent.buildingId == buildingId) return r;
  return nullptr;
}

bool IsResourceKind(const BuildingContentDynamicData& record, BuildingResources kind) {
  const int id = record.commonContent.buildingId;
  // A negative id is never decoded and belongs to no resource kind; OnValidate leaves such records
  // out in the same way.
  if (id < 0) return false;
  int category = 0, type = 0;
  Core::BuildingIdGenerator::GetBuildingType(id, category, type);
  return category == static_cast<int>(BuildingCategory::Resources) && type == static_cast<int>(kind);
}

std::vector<BuildingContentPtr> OfResourceKind(const std::shared_ptr<BuildingContentList>& content,
                                               BuildingResources kind) {
  std::vector<BuildingContentPtr> out;
  for (const BuildingContentPtr& r : Records(content))
    if (r && IsResourceKind(*r, kind)) out.push_back(r);
  return out;
}
}  // namespace

int BuildingMapDynamicData::GetHavingAmount(int buildingId) const {
  int count = 0;
  // The test adds 1 or 0, and checks the pointer first, so an empty slot adds 0.
  for (const BuildingContentPtr& r : Records(content)) count += r && r->commonContent.buildingId == buildingId;
  return count;
}

std::unordered_map<int, int> BuildingMapDynamicData::GetHavingAmounts() const {
  std::unordered_map<int, int> counts;
  for (const BuildingContentPtr& r : Records(content))
    if (r) ++counts[r->commonContent.buildingId];
  // A new key starts at 0 before it is raised. An id without records gets no entry, so callers
  // must treat a missing key as none.
  return counts;
}

int BuildingMapDynamicData::GetHallLevel() const {
  BuildingContentPtr hall = FirstWithId(content, kTownHallId);
  // Level 0 means that there is no town hall, unlike a record's default level of 1; the barracks
  // and laboratory queries answer in the same way.
  return hall ? hall->commonContent.level : 0;
}

int BuildingMapDynamicData::GetBarracksLevel() const {
  BuildingContentPtr barracks = FirstWithId(content, kBarracksId);
  return barracks ? barracks->commonContent.level : 0;
}

int BuildingMapDynamicData::GetAcademyLevel() const {
  BuildingContentPtr laboratory = FirstWithId(content, kLaboratoryId);
  return laboratory ? laboratory->commonContent.level : 0;
}

bool BuildingMapDynamicData::IsLaboratoryHaving() const { return FirstWithId(content, kLaboratoryId) != nullptr; }

BuildingContentPtr BuildingMapDynamicData::GetHallData() const { return FirstWithId(content, kTownHallId); }

int BuildingMapDynamicData::GetHutCount() const {
  return GetHavingAmount(Core::BuildingIdGenerator::GenerateBuildingId(static_cast<int>(BuildingCategory::Uniques),
                                                                       static_cast<int>(BuildingUnique::Hut)));
}

std::vector<BuildingContentPtr> BuildingMapDynamicData::GetGoldStorages() const {
  return OfResourceKind(content, BuildingResources::GoldStorage);
}

std::vector<BuildingContentPtr> BuildingMapDynamicData::GetElixirStorages() const {
  return OfResourceKind(content, BuildingResources::ElixirStorage);
}

int BuildingMapDynamicData::GetBuildId(engine::Vector2Int position, int& level) const {
  for (const BuildingContentPtr& r : Records(content)) {
    if (!r) continue;
    const auto& c = r->commonContent;
    // A record at cell (10, 12) answers to position (14, 16), with y standing for the z axis.
    // RemoveBuilding compares the cell without this offset, so the same position does not suit
    // both.
    if (c.positionX + 4 == position.x && c.positionZ + 4 == position.y) {
      level = c.level;
      return c.buildingId;
    }
  }
  level = 0;
  return 0;
}

void BuildingMapDynamicData::RemoveBuilding(engine::Vector2Int position) {
  if (!content) return;
  auto it = std::find_if(content->begin(), content->end(), [&](const BuildingContentPtr& r) {
    return r && r->commonContent.positionX == position.x && r->commonContent.positionZ == position.y;
  });
  // Erasing end() is undefined, so a cell without a building must leave the list alone. The erase
  // moves later records forward and invalidates iterators to them, in every copy of the map that
  // shares the list.
  if (it != content->end()) content->erase(it);
}

void BuildingMapDynamicData::OnValidate() {
  if (!content) return;
  for (const BuildingContentPtr& r : *content) {
    if (!r || r->commonContent.buildingId < 0) continue;
    int category = 0, type = 0;
    Core::BuildingIdGenerator::GetBuildingType(r->commonContent.buildingId, category, type);
    r->building = BuildingHelper::GetBuildingName(category, type);
  }
}

engine::Json BuildingMapDynamicData::ToJson() const {
  engine::Json list = engine::Json::array();
  if (content) {
    // Room for all records is taken at once, so that finished items need not be moved as the array
    // grows.
    list.get_ref<engine::Json::array_t&>().reserve(content->size());
    for (const BuildingContentPtr& r : *content)
      list.push_back(r ? r->ToJson() : BuildingContentDynamicData{}.ToJson());
  }
  engine::Json json = engine::Json::object();
  json["content"] = std::move(list);
  return json;
}

void BuildingMapDynamicData::FromJson(const engine::Json& json) {
  // Taken only after the last record is read, so an exception keeps the old content. Copies that
  // share the old list keep it too and do not see the loaded one.
  auto list = std::make_shared<BuildingContentList>();
  GameDataLocalSystem::LocalDataJson::ReadRecordList(json, "content", [&](const engine::Json& item) {
    auto record = std::make_shared<BuildingContentDynamicData>();
    record->FromJson(item);
    list->push_back(std::move(record));
  });
  content = std::move(list);
}

}  // namespace Global::Data
