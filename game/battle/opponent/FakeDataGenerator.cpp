/*
 * Builds one opponent record in a fixed order: hall, barracks and academy levels, then the purse,
 * the profile, a base rank, and last the soldiers whose ranks are added to that base. Construct
 * and Inject supply the data sources, and Start triggers the work. GenerateNewFakeData writes into
 * the shared fakeData member as it goes, and CalculateEnemyBaseRank reads the levels back from
 * there, so the steps cannot be reordered freely. Subscribers hear of the finished record before
 * the versus panel receives it.
 */
#include "game/battle/opponent/FakeDataGenerator.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Console.h"
#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "engine/platform/Json.h"
#include "game/battle/opponent/EnemySoldierRankData.h"
#include "game/battle/opponent/FakeDataProfile.h"
#include "game/battle/opponent/RankStaticData.h"
#include "game/battle/versus/VSPanelManager.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/data/static/BuildingStaticDataWriter.h"
#include "game/data/dynamic/BuildingMapDynamicData.h"
#include "game/data/static/FakeDataGeneratorBalanceValues.h"
#include "game/online/matchmaking/Matchmaker.h"

namespace WarZone {

namespace {
// Single-precision product, rounded to the nearest, halves to even.
int Scaled(int value, float factor) { return static_cast<int>(std::nearbyint(static_cast<float>(value) * factor)); }
}  // namespace

// Null sources are tolerated here. Of the three taken from the container, only the balance values
// are required later; without the others the player's hall counts as 0 and the hall cap is
// skipped.
void FakeDataGenerator::Construct(Global::Data::GameDataContainer* container, VSPanelManager* vsPanelManager) {
  _vsPanelManager = vsPanelManager;
  if (!container) return;
  _dynamicData = container->userBuildingDynamicDataProvider;
  _balanceData = container->fakeDataGeneratorBalanceValues;
  // Held by value, so the hall cap and the building maxima come from the tables as they stood at
  // this call.
  if (container->buildingStaticDataProvider) _buildingStaticData = container->buildingStaticDataProvider->Data();
}

void FakeDataGenerator::Inject(engine::di::Container& container) {
  matchmaker = container.TryResolve<PlayFabSystems::Matchmaker>();
}

engine::Subscription FakeDataGenerator::AddOnGeneratedNewFakeData(Listener listener) {
  // The catch sits inside the wrapper: a listener's exception that left Invoke would reach Start,
  // which would report a failed opponent and hide the panel instead of loading it.
  return _onGeneratedNewFakeData.Add([listener = std::move(listener)](const FakeData& data) {
    try {
      listener(data);
    } catch (const std::exception& e) {
      engine::Debug::LogError(std::string("A listener of the opponent failed: ") + e.what());
    }
  });
}

void FakeDataGenerator::Start() {
  try {
    GenerateNewFakeData();
  } catch (const std::exception& e) {
    // The panel must still go, or it covers the scene for good.
    engine::Debug::LogError(std::string("No opponent could be made: ") + e.what(), this);
    if (_vsPanelManager) _vsPanelManager->Hide().Forget();
    return;
  }
  if (_vsPanelManager) _vsPanelManager->LoadEnemyData(fakeData);
}

// Gives 0 when the table has no rows, which GenerateNewFakeData takes as no upper limit.
int FakeDataGenerator::TopHallLevel() const {
  int top = 0;
  for (const auto& row : _buildingStaticData.hallBuildingStaticData.hallBuildingLevelContent)
    top = std::max(top, row.level);
  return top;
}

std::optional<FakeDataGenerator::LoadedOpponent> FakeDataGenerator::Loaded() const {
  if (!matchmaker || !matchmaker->HasOpponent()) return std::nullopt;
  LoadedOpponent loaded;
  loaded.name = matchmaker->OpponentName().value_or(std::string());
  const std::string map = matchmaker->OpponentBuilding().value_or(std::string());
  // A failure here is not fatal: the opponent is still returned with its name, and levels left at
  // 0 tell GenerateNewFakeData to keep its own values.
  try {
    // The map as saved, or as the first-login data wraps it.
    const engine::Json json = engine::Json::parse(map);
    Global::Data::BuildingMapDynamicData read;
    read.FromJson(json.is_object() && json.contains("mapData") ? json["mapData"] : json);
    loaded.hallLevel = read.GetHallLevel();
    loaded.barracksLevel = read.GetBarracksLevel();
    loaded.academyLevel = read.GetAcademyLevel();
  } catch (const std::exception& e) {
    engine::Debug::LogError(
        "The opponent's village map cannot be read; its levels are made up: " + std::string(e.what()), this);
  }
  return loaded;
}

void FakeDataGenerator::GenerateNewFakeData() {
  // Checked before anything is written, so these failures leave fakeData untouched.
  if (!_balanceData) throw engine::LookupError("The opponent balance values are missing");
  if (!soldierRankData || !rankStaticData || !fakeDataProfile)
    throw engine::LookupError("The opponent's rank tables or profiles are missing");

  const std::optional<LoadedOpponent> loaded = Loaded();
  const int h = _dynamicData ? _dynamicData->BuildingMapData().GetHallLevel() : 0;
  // Drawn as written (a loaded opponent's hall replaces the draw), then kept
  // inside the hall table.
  int hallLevel = engine::Random::Range(std::max(h - 1, 1), h + 2);
  // The upper bound of Range is exclusive: a player's hall of 5 draws 4, 5 or 6, and a hall of 0
  // or 1 starts from 1. The loaded level still passes through the limits below.
  if (loaded && loaded->hallLevel > 0) hallLevel = loaded->hallLevel;
  const int top = TopHallLevel();
  if (top > 0) hallLevel = std::min(hallLevel, top);
  hallLevel = std::max(hallLevel, 1);
  int userHallLevel = h;
  if (userHallLevel < 1) {
    engine::Debug::LogError("The village has no town hall; the battle takes it as level 1", this);
    userHallLevel = 1;
  }
  fakeData.hallLevel = hallLevel;

  const auto& army = _buildingStaticData.armyBuildingStaticData;
  // The maxima follow the player's hall, not the opponent's. A loaded level above 0 replaces them
  // as it is.
  fakeData.barracksLevel = army.GetMaxBarracksLevel(userHallLevel);
  fakeData.academyLevel = army.GetMaxAcademyLevel(userHallLevel);
  if (loaded && loaded->barracksLevel > 0) fakeData.barracksLevel = loaded->barracksLevel;
  if (loaded && loaded->academyLevel > 0) fakeData.academyLevel = loaded->academyLevel;

  // Gold and elixir hold the capacities only for the moment; the current amounts are derived from
  // them and then overwrite them.
  fakeData.elixir = _balanceData->GetElixirCapacity(hallLevel);
  fakeData.gold = _balanceData->GetGoldCapacity(hallLevel);
  const int currentGold = _balanceData->GetCurrentGoldCurrency(hallLevel, fakeData.gold);
  const int currentElixir = _balanceData->GetCurrentElixirCurrency(hallLevel, fakeData.elixir);
  fakeData.gold = Scaled(currentGold, 0.2f);
  fakeData.elixir = Scaled(currentElixir, 0.2f);
  // An opponent with a higher hall than the player's yields less: a current amount of 1000 becomes
  // 200, then 160 here.
  if (hallLevel > userHallLevel) {
    fakeData.gold = Scaled(fakeData.gold, 0.8f);
    fakeData.elixir = Scaled(fakeData.elixir, 0.8f);
  }

  // The profile is copied into the record, so putting in the loaded name does not alter the
  // profile asset's entry.
  fakeData.profile = fakeDataProfile->GetFakeProfile();
  if (loaded && !loaded->name.empty()) fakeData.profile.name = loaded->name;

  // Needs the three levels set above. The band is chosen by this base alone; the soldiers' ranks,
  // added in the loop, raise only the final rank.
  const int baseRank = CalculateEnemyBaseRank();
  const EnemySoldierRankLevelData& band = soldierRankData->GetData(baseRank);
  int rank = baseRank;
  for (const SoldierCreateData& create : band.availableSoldiers.soldiers) {
    FakeDataSoldier soldier;
    soldier.type = create.soldier;
    soldier.createTime = create.createTime;
    soldier.level = engine::Random::Range(create.minLevel, create.maxLevel);
    soldier.spawnCount = create.soldierSpawnCount;
    // Appends without clearing, hence the need for an empty list beforehand.
    fakeData.soldiers.push_back(soldier);
    rank += rankStaticData->GetSoldierRank(soldier.type, soldier.level);
  }
  fakeData.rank = rank;

  _onGeneratedNewFakeData.Invoke(fakeData);
}

// With the ramp of GenerateAuto, hall 5, barracks 3 and academy 2 give 5000 + 300 + 200 = 5500, so
// the result lies between 5200 and 6100. Each call draws a new offset, so two calls for the same
// levels can differ.
int FakeDataGenerator::CalculateEnemyBaseRank() {
  int rank = 0;
  if (rankStaticData)
    rank = rankStaticData->GetTownHallRank(fakeData.hallLevel) +
           rankStaticData->GetBarracksRank(fakeData.barracksLevel) +
           rankStaticData->GetAcademyRank(fakeData.academyLevel);
  return rank + 100 * engine::Random::Range(-3, 7);
}

}  // namespace WarZone
