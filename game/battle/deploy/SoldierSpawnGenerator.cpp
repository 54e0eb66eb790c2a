/*
 * Fills the bar's container in two passes that must run in this order. The first makes a button
 * for each deck kind with type data and records its controller; the second sets the grid's rows
 * and uses the number of recorded controllers to work out how many placeholders are still needed.
 * Type data and levels are found by a linear search on the kind.
 */
#include "game/battle/deploy/SoldierSpawnGenerator.h"

#include <string>

#include "engine/core/Console.h"
#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Prefabs.h"
#include "engine/ui/GridLayoutGroup.h"
#include "game/battle/deploy/SoldierSpawnAreaController.h"
#include "game/data/dynamic/SoldierDeck.h"
#include "game/data/dynamic/SoldierDynamicDataProvider.h"
#include "game/data/types/SoldierTypeData.h"

namespace WarZone {

void SoldierSpawnGenerator::Generate() {
  GenerateSoldierAreas();
  EditGridLayoutGroup();
}

void SoldierSpawnGenerator::GenerateSoldierAreas() {
  // Without a deck no button is made, and the layout pass then fills the whole bar with
  // placeholders.
  if (!soldierDynamicData || !soldierDynamicData->SoldierDeck()) return;
  // A copy: a button's set-up must not change the deck under the walk.
  const Global::Data::SoldierKindList deck = *soldierDynamicData->SoldierDeck()->Soldiers();
  for (Global::Data::BarracksSoldier kind : deck) {
    Global::Data::SoldierTypeData* typeData = GetSoldierTypeData(kind);
    if (!typeData) {
      engine::Debug::LogError("SoldierSpawnGenerator: the deck's " + engine::EnumName(kind) +
                              " has no type data; it gets no deploy button");
      continue;
    }
    engine::GameObject* area = engine::Instantiate(spawnAreaPrefab, spawnAreaContainer);
    auto* controller = area->GetComponent<SoldierSpawnAreaController>();
    if (controller) {
      // Set-up comes before SetActive, so a button from an inactive template first appears with
      // its data in place.
      controller->InitSpawnArea(GetSoldierLevel(kind), typeData);
      // An area without a controller is still shown but not recorded, so it does not lower the
      // placeholder count.
      _spawnedAreas.push_back(controller);
    }
    area->SetActive(true);
  }
}

void SoldierSpawnGenerator::EditGridLayoutGroup() {
  if (!containerData) return;
  if (gridLayoutGroup) {
    gridLayoutGroup->constraint = engine::ui::GridLayoutGroup::Constraint::FixedRowCount;
    gridLayoutGroup->constraintCount = containerData->lineCount;
  }
  // With 2 rows of 11 and 8 buttons, 22 - 8 gives 14 placeholders. The size is cast to int so that
  // a deck larger than the bar gives a negative number, for which the loop makes none, rather than
  // a huge unsigned one.
  GenerateTempSoldierAreas(containerData->TotalElementCount() - static_cast<int>(_spawnedAreas.size()));
  // Scales the current size, not a stored original: at 0.5 a width of 100 becomes 50, and a second
  // call would make it 25. Each call also adds placeholders anew, so run this once per bar.
  if (gridLayoutGroup) gridLayoutGroup->cellSize = gridLayoutGroup->cellSize * containerData->elementSize;
}

void SoldierSpawnGenerator::GenerateTempSoldierAreas(int tempElementCount) {
  for (int i = 0; i < tempElementCount; ++i) {
    engine::GameObject* slot = engine::Instantiate(tempSpawnAreaPrefab, spawnAreaContainer);
    _tempSpawnedAreas.push_back(slot);
    slot->SetActive(true);
  }
}

Global::Data::SoldierTypeData* SoldierSpawnGenerator::GetSoldierTypeData(Global::Data::BarracksSoldier kind) const {
  for (Global::Data::SoldierTypeData* data : soldierTypeData)
    if (data && data->Type() == kind) return data;
  return nullptr;
}

int SoldierSpawnGenerator::GetSoldierLevel(Global::Data::BarracksSoldier kind) const {
  // Null records are skipped, and the first record of the kind decides the level.
  if (soldierDynamicData && soldierDynamicData->soldierLevelData)
    for (const Global::Data::SoldierPtr& record : soldierDynamicData->SoldierLevelDynamicData())
      if (record && record->soldierType == kind) return record->level;
  engine::Debug::LogError("Oyle bir soldier yok ki");
  return 1;
}

}  // namespace WarZone
