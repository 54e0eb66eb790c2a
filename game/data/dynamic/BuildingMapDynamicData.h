// The saved village: an ordered list of building records (first-login order,
// then order of addition). Copying the record shares the same list, so every
// copy sees the same records.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/JsonFwd.h"
#include "game/data/dynamic/BuildingContentDynamicData.h"

namespace Global::Data {

using BuildingContentList = std::vector<BuildingContentPtr>;

struct BuildingMapDynamicData {
  std::shared_ptr<BuildingContentList> content = std::make_shared<BuildingContentList>();

  // Queries walk the list in order; "first" is the earliest record. An absent
  // list reads as empty.
  int GetHavingAmount(int buildingId) const;
  // Records per building id, in one pass: for callers that ask about every kind.
  std::unordered_map<int, int> GetHavingAmounts() const;
  int GetHallLevel() const;
  int GetBarracksLevel() const;
  // The laboratory's level.
  int GetAcademyLevel() const;
  bool IsLaboratoryHaving() const;
  BuildingContentPtr GetHallData() const;
  int GetHutCount() const;
  // New lists, in map order.
  std::vector<BuildingContentPtr> GetGoldStorages() const;
  std::vector<BuildingContentPtr> GetElixirStorages() const;
  // Removes the first record at that cell (x, z); raises nothing.
  void RemoveBuilding(engine::Vector2Int position);
  // The building id and level of the first record whose cell plus (4, 4) is
  // `position`; 0 and level 0 when none.
  int GetBuildId(engine::Vector2Int position, int& level) const;
  // Fills every record's kind name from its building id (authoring).
  void OnValidate();

  // {"content":[...]}.
  engine::Json ToJson() const;
  // Takes a new list of the records read; a missing "content" is an empty list.
  void FromJson(const engine::Json& json);
};

}  // namespace Global::Data
