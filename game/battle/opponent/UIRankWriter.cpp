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
  if (_fakeDataGenerator)
    _generated =
        _fakeDataGenerator->AddOnGeneratedNewFakeData([this](const FakeData& data) { OnGeneratedNewFakeData(data); });
}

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
  if (!rankStaticData) return 0;
  int rank = 0;
  if (_userBuildingDynamicDataProvider) {
    const auto& map = _userBuildingDynamicDataProvider->BuildingMapData();
    rank += rankStaticData->GetTownHallRank(map.GetHallLevel()) +
            rankStaticData->GetBarracksRank(map.GetBarracksLevel()) +
            rankStaticData->GetAcademyRank(map.GetAcademyLevel());
  }
  if (_soldierDynamicDataProvider && _soldierDynamicDataProvider->soldierLevelData &&
      _soldierDynamicDataProvider->soldierDeck)
    for (const auto& soldier : _soldierDynamicDataProvider->GetDeckSoldiersLevelData())
      if (soldier) rank += rankStaticData->GetSoldierRank(soldier->soldierType, soldier->level);
  return rank;
}

}  // namespace WarZone
