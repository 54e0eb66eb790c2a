/*
 * Holds the village map, the barracks queue and the research together and moves them to and from
 * one JSON text through BuildingMapJson. Loading and resetting replace all three parts without
 * raising an event, while the notifications raise it last, when the list is already up to date.
 * Records are shared pointers, so a caller that keeps one after handing it over still changes the
 * object the map holds.
 */
#include "game/data/dynamic/BuildingDynamicDataProvider.h"

#include <algorithm>
#include <limits>

#include "engine/core/Errors.h"
#include "engine/platform/Json.h"
#include "game/data/dynamic/BuildingMapJson.h"

namespace Global::Data {

std::string BuildingDynamicDataProvider::GetDataJson() const {
  return BuildingMapJson::Write(buildingMapData.content.get(), armyContent, laboratoryContent);
}

void BuildingDynamicDataProvider::LoadDataJson(const std::string& data) {
  // Read whole before anything is taken: a refused file changes nothing.
  BuildingMapJson::VillageFile file = BuildingMapJson::ReadVillage(data);
  buildingMapData.content = std::move(file.content);
  armyContent = std::move(file.army);
  laboratoryContent = std::move(file.laboratory);
}

void BuildingDynamicDataProvider::CreateCleanData() {
  if (!firstLoginMapData) throw engine::LookupError("'" + name() + "' has no first-login map");
  // Parsed from the text, so that play never reaches the authored records.
  auto fresh = BuildingMapJson::Read(firstLoginMapData->GetBuildingDataJson());
  // Emptied before it is replaced, so that copies of the map still sharing the old list do not
  // keep the former village. The new map is already parsed here, so a text that fails to parse has
  // thrown with the old list untouched.
  if (buildingMapData.content) buildingMapData.content->clear();
  buildingMapData.content = std::move(fresh);
  armyContent = BuildingArmyDynamicData{};
  laboratoryContent = BuildingLaboratoryDynamicData{};
}

void BuildingDynamicDataProvider::OnAddedNewBuilding(BuildingContentPtr newBuildingData) {
  if (!newBuildingData) throw engine::ArgumentError("OnAddedNewBuilding needs a building record");
  if (!buildingMapData.content) buildingMapData.content = std::make_shared<BuildingContentList>();
  BuildingContentList& list = *buildingMapData.content;
  // Above every id in use: the count plus one can repeat a live id after a removal.
  int highest = 0;
  // Ids 1, 2 and 5 give 6, where the count plus one would give 4. Starting from 0 means that
  // negative ids never lower the result.
  for (const BuildingContentPtr& r : list)
    if (r) highest = std::max(highest, r->commonContent.uniqueId);
  // Adding one to the largest int would overflow, so this is refused before the record gets an id
  // or joins the list.
  if (highest == std::numeric_limits<int>::max()) throw engine::InvalidOperationError("No unique id is left");
  newBuildingData->commonContent.uniqueId = highest + 1;
  list.push_back(std::move(newBuildingData));
  onDataUpdated_.Invoke();
}

// The new record takes over the old one's slot, so the list order, on which the first-match
// queries depend, stays the same.
void BuildingDynamicDataProvider::OnUpdateBuildingTransport(BuildingContentPtr buildingData) {
  if (!buildingData) throw engine::ArgumentError("OnUpdateBuildingTransport needs a building record");
  const int uniqueId = buildingData->commonContent.uniqueId;
  BuildingContentList* list = buildingMapData.content.get();
  // Without a list there is nothing to search, and the iterator is a mere placeholder: the check
  // below tests the list first and so never compares it.
  auto it = list ? std::find_if(list->begin(), list->end(),
                                [&](const BuildingContentPtr& r) { return r && r->commonContent.uniqueId == uniqueId; })
                 : BuildingContentList::iterator{};
  if (!list || it == list->end())
    throw engine::LookupError("The village map has no building with the unique id " + std::to_string(uniqueId));
  *it = std::move(buildingData);
  onDataUpdated_.Invoke();
}

void BuildingDynamicDataProvider::OnBuildingUpgrade() { onDataUpdated_.Invoke(); }

bool BuildingDynamicDataProvider::GetBuildingData(int buildingId, BuildingContentPtr& data) const {
  if (buildingMapData.content)
    for (const BuildingContentPtr& r : *buildingMapData.content)
      if (r && r->commonContent.buildingId == buildingId) {
        data = r;
        return true;
      }
  // Cleared on failure, so that a pointer the caller passed in does not look like a match.
  data = nullptr;
  return false;
}

void BuildingDynamicDataProvider::Read(const engine::Json& json, engine::AssetReader& reader) {
  if (auto it = json.find("firstLoginMapData"); it != json.end())
    firstLoginMapData = reader.Ref<StaticBuildingMapData>(*it);
  if (auto it = json.find("buildingMapData"); it != json.end() && !it->is_null()) {
    if (!it->is_object()) throw engine::json::FieldError("buildingMapData", "must be an object");
    buildingMapData.FromJson(*it);
  }
}

}  // namespace Global::Data
