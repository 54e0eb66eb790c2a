// Writes a rank into a text: the player's when it starts (isUser), or the
// opponent's once the opponent is announced.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/battle/opponent/FakeData.h"

namespace engine::ui {
class Text;
}

namespace Global::Data {
class BuildingDynamicDataProvider;
class GameDataContainer;
class SoldierDynamicDataProvider;
}  // namespace Global::Data

namespace WarZone {

class FakeDataGenerator;
class RankStaticData;

class UIRankWriter final : public engine::MonoBehaviour {
 public:
  void Construct(FakeDataGenerator* fakeDataGenerator, Global::Data::GameDataContainer* gameDataContainer);
  // The hall's, barracks' and laboratory's ranks of the player's map (level 0
  // when absent) plus the deck soldiers' ranks at their current levels.
  int CalculateUserRank() const;
  // The same sum over the given tables and providers; every rank shown for
  // the player goes through here.
  static int CalculateUserRank(const RankStaticData* rankStaticData,
                               const Global::Data::BuildingDynamicDataProvider* buildings,
                               const Global::Data::SoldierDynamicDataProvider* soldiers);

  // Authored.
  RankStaticData* rankStaticData = nullptr;
  engine::ui::Text* rankText = nullptr;
  bool isUser = false;

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  void OnGeneratedNewFakeData(const FakeData& fakeData);

  FakeDataGenerator* _fakeDataGenerator = nullptr;
  FakeData _fakeData;
  Global::Data::BuildingDynamicDataProvider* _userBuildingDynamicDataProvider = nullptr;
  Global::Data::SoldierDynamicDataProvider* _soldierDynamicDataProvider = nullptr;
  engine::Subscription _generated;
};

}  // namespace WarZone
