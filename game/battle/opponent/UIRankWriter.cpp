/*
 * Shows one of two ranks in a text, depending on isUser. The player's is summed from the rank
 * tables in Start, while the opponent's arrives ready-made through the subscription taken in
 * Construct. The static CalculateUserRank does the summing and needs no instance.
 */
#include "game/battle/opponent/UIRankWriter.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/battle/opponent/FakeDataGenerator.h"
#include "game/battle/opponent/RankStaticData.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/data/dynamic/SoldierDynamicDataProvider.h"

namespace WarZone {

void UIRankWriter::Construct(FakeDataGenerator* fakeDataGenerator, Global::Data::GameDataContainer* gameDataContainer) {
  _fakeDataGenerator = fakeDataGenerator;
  if (gameDataContainer) {
    _userBuildingDynamicDataProvider = gameDataContainer->userBuildingDynamicDataProvider;
    _soldierDynamicDataProvider = gameDataContainer->soldierDynamicDataProvider;
  }
  // The player's writer subscribes too, but its handler returns at once.
  if (_fakeDataGenerator)
    _generated =
        _fakeDataGenerator->AddOnGeneratedNewFakeData([this](const FakeData& data) { OnGeneratedNewFakeData(data); });
}

// The callback captures this, so the subscription is dropped here; only Construct takes a new one.
void UIRankWriter::OnDisable() { _generated.Reset(); }

void UIRankWriter::Start() {
  if (isUser && rankText) rankText->text = std::to_string(CalculateUserRank());
}

void UIRankWriter::OnGeneratedNewFakeData(const FakeData& fakeData) {
  if (isUser) return;
  _fakeData = fakeData;
  if (rankText) rankText->text = std::to_string(_fakeData.rank);
}

int UIRankWriter::CalculateUserRank() const {
  return CalculateUserRank(rankStaticData, _userBuildingDynamicDataProvider, _soldierDynamicDataProvider);
}

// Absent buildings or soldiers just add nothing; without the tables the rank is 0. With the ramp
// of GenerateAuto, hall 3, barracks 2, academy 1 and deck soldiers at levels 4 and 2 give 3000 +
// 200 + 100 + 400 + 200 = 3900.
int UIRankWriter::CalculateUserRank(const RankStaticData* rankStaticData,
                                    const Global::Data::BuildingDynamicDataProvider* buildings,
                                    const Global::Data::SoldierDynamicDataProvider* soldiers) {
  if (!rankStaticData) return 0;
  int rank = 0;
  if (buildings) {
    const auto& map = buildings->BuildingMapData();
    rank += rankStaticData->GetTownHallRank(map.GetHallLevel()) +
            rankStaticData->GetBarracksRank(map.GetBarracksLevel()) +
            rankStaticData->GetAcademyRank(map.GetAcademyLevel());
  }
  // Both the levels and the deck must be present before the deck is queried, and single entries in
  // the result may still be null.
  if (soldiers && soldiers->soldierLevelData && soldiers->soldierDeck)
    for (const auto& soldier : soldiers->GetDeckSoldiersLevelData())
      if (soldier) rank += rankStaticData->GetSoldierRank(soldier->soldierType, soldier->level);
  return rank;
}

}  // namespace WarZone
