// Makes the battle's opponent when the battle scene starts: its hall around
// the player's, its purse from the opponent balance values, its rank from the
// rank tables plus a random offset and its soldiers from the rank's band. It
// then announces the opponent and hands it to the versus panel, which then
// moves out.
//
// When the matchmaker holds an opponent from the leaderboard, the battle
// fights that player: its name, and its hall, barracks and laboratory levels
// from its village map (the purse and soldiers still follow from them).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/battle/opponent/FakeData.h"
#include "game/data/static/BuildingStaticData.h"
#include "engine/di/Container.h"

namespace PlayFabSystems {
class Matchmaker;
}

namespace Global::Data {
class BuildingDynamicDataProvider;
class FakeDataGeneratorBalanceValues;
class GameDataContainer;
}  // namespace Global::Data

namespace WarZone {

class EnemySoldierRankData;
class FakeDataProfile;
class RankStaticData;
class VSPanelManager;

class FakeDataGenerator final : public engine::MonoBehaviour {
 public:
  using Listener = std::function<void(const FakeData&)>;

  void Construct(Global::Data::GameDataContainer* container, VSPanelManager* vsPanelManager);
  // Takes the project-wide matchmaker whose loaded opponent the battle
  // fights, when there is one.
  void Inject(engine::di::Container& container);

  // Listeners run in the order they were added; one that throws is reported
  // on the console and the others still hear of the opponent.
  [[nodiscard]] engine::Subscription AddOnGeneratedNewFakeData(Listener listener);

  // Fills `fakeData` (its soldier list is expected empty) and announces it.
  // Throws engine::LookupError when the data cannot make an opponent (no
  // profile, no name, no band, no opponent balance).
  void GenerateNewFakeData();
  // The rank of the record's hall, barracks and academy levels plus a random
  // offset of -300 to 600 in steps of 100.
  int CalculateEnemyBaseRank();

  // Set on the scene.
  EnemySoldierRankData* soldierRankData = nullptr;
  RankStaticData* rankStaticData = nullptr;
  FakeDataProfile* fakeDataProfile = nullptr;

  FakeData fakeData;
  // The project-wide matchmaker (injected when there is one).
  PlayFabSystems::Matchmaker* matchmaker = nullptr;

 protected:
  void Start() override;

 private:
  int TopHallLevel() const;
  struct LoadedOpponent {
    std::string name;
    // 0 where the map says nothing usable.
    int hallLevel = 0;
    int barracksLevel = 0;
    int academyLevel = 0;
  };
  std::optional<LoadedOpponent> Loaded() const;

  Global::Data::BuildingStaticData _buildingStaticData;
  Global::Data::BuildingDynamicDataProvider* _dynamicData = nullptr;
  Global::Data::FakeDataGeneratorBalanceValues* _balanceData = nullptr;
  VSPanelManager* _vsPanelManager = nullptr;
  engine::Event<const FakeData&> _onGeneratedNewFakeData;
};

}  // namespace WarZone
