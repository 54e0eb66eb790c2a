// The generated opponent on seeded random draws: its hall around the player's
// (kept inside the hall table), its purse, its rank and band, its soldiers'
// levels, the rank lookups' warnings, the announcement to every listener and
// the versus panel's copy of the record.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Json.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/opponent/EnemySoldierRankData.h"
#include "game/battle/opponent/FakeDataGenerator.h"
#include "game/battle/opponent/FakeDataProfile.h"
#include "game/battle/opponent/RankStaticData.h"
#include "game/battle/opponent/UIRankWriter.h"
#include "game/battle/versus/VSPanelManager.h"
#include "game/data/DataAssetTypes.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/data/static/BuildingStaticDataWriter.h"
#include "game/data/static/FakeDataGeneratorBalanceValues.h"
#include "game/online/matchmaking/FindOpponent.h"
#include "game/online/matchmaking/Matchmaker.h"
#include "tests/support/SteppedAppTest.h"

namespace {

using Global::Data::BarracksSoldier;
using WarZone::FakeData;
using WarZone::SoldierCreateData;

// The fixture's tables have eight hall levels, so 8 is the upper limit an opponent's hall is held
// to.
constexpr int kTopHall = 8;
// Enough draws for every value of the small expected sets to turn up. The seeds are fixed, so a
// run gives the same result each time and does not fail by chance.
constexpr int kSeeds = 200;

// Builds all the generator's tables in memory with small, regular values, so expected ranks,
// levels and purses can be worked out by hand. Tests change one table or the player's map and then
// call Generate.
class OpponentTest : public SteppedAppTest {
 protected:
  void SetUp() override {
    Global::Data::RegisterDataAssetTypes();
    auto& db = engine::AssetDatabase::Current();
    map = db.Create<Global::Data::BuildingDynamicDataProvider>("map");
    balance = db.Create<Global::Data::FakeDataGeneratorBalanceValues>("balance");
    buildings = db.Create<Global::Data::BuildingStaticDataWriter>("buildings");
    rank = db.Create<WarZone::RankStaticData>("rank");
    bands = db.Create<WarZone::EnemySoldierRankData>("bands");
    profile = db.Create<WarZone::FakeDataProfile>("profile");

    auto& tables = buildings->staticData;
    // The army tables hold the hall level that each building level requires. From them the
    // generator finds the highest barracks and laboratory levels that the player's hall allows.
    Global::Data::ArmyStaticData barracks{Global::Data::BuildingArmy::Barracks, {}};
    Global::Data::ArmyStaticData laboratory{Global::Data::BuildingArmy::Laboratory, {}};
    for (int level = 1; level <= kTopHall; ++level) {
      Global::Data::HallBuildingContentStaticData hall;
      hall.level = level;
      tables.hallBuildingStaticData.hallBuildingLevelContent.push_back(hall);
      // Barracks level n needs hall n; laboratory level n needs hall n + 1.
      Global::Data::ArmyBuildingLevelData row;
      row.level = level;
      row.commonContent.townHallLevelRequired = level;
      barracks.armyBuildingLevelData.push_back(row);
      row.commonContent.townHallLevelRequired = level + 1;
      laboratory.armyBuildingLevelData.push_back(row);
    }
    tables.armyBuildingStaticData.armyStaticData = {barracks, laboratory};
    SetCurrency(500);

    // Fills the rank tables with an even ramp. The sums in the tests below rest on it: hall 3
    // counts 3000, while barracks and laboratory count 100 a level.
    rank->GenerateAuto();
    // The fields of a soldier are kind, charge time, spawn count, lowest level and highest level.
    // Each band holds a different kind. With levels 1 to 2 the draw gives level 1, because the
    // upper end is left out.
    bands->data = {{3300, {{{BarracksSoldier::Barbarian, 4.0f, 2, 1, 2}}}},
                   {5000, {{{BarracksSoldier::Archer, 5.0f, 1, 1, 2}}}}};
    // The entry's name is left blank because drawing a profile fills it from profileNames.
    profile->data = {{"Icon1", "Flag1", ""}};
    profile->profileNames = {"Mirewatch"};

    container = engine::GameObject::Create("data")->AddComponent<Global::Data::GameDataContainer>();
    // The data sources and the rank assets are assigned first, and Construct comes last, so the
    // generator gets a container that is already complete.
    container->userBuildingDynamicDataProvider = map;
    container->fakeDataGeneratorBalanceValues = balance;
    container->buildingStaticDataProvider = buildings;
    generator = engine::GameObject::Create("generator")->AddComponent<WarZone::FakeDataGenerator>();
    generator->rankStaticData = rank;
    generator->soldierRankData = bands;
    generator->fakeDataProfile = profile;
    Construct();
  }
  void TearDown() override { engine::Resources::UnloadAll(); }

  // Wires the generator to the data container. Without an argument it gets no versus panel, which
  // is enough for the tests that only read the generated record.
  void Construct(WarZone::VSPanelManager* panel = nullptr) { generator->Construct(container, panel); }

  // One record per building id and level.
  void SetMap(std::vector<std::pair<int, int>> records) {
    map->BuildingMapData().content->clear();
    for (auto [id, level] : records) {
      auto record = std::make_shared<Global::Data::BuildingContentDynamicData>();
      record->commonContent.buildingId = id;
      record->commonContent.level = level;
      map->BuildingMapData().content->push_back(record);
    }
  }
  // Building id 50 is the hall. Level 0 leaves the map empty, which is how the tests describe a
  // player without a hall.
  void SetHall(int level) {
    SetMap(level > 0 ? std::vector<std::pair<int, int>>{{50, level}} : std::vector<std::pair<int, int>>{});
  }

  // Every level's capacity and current amount is exactly `amount`.
  void SetCurrency(int amount) {
    // Both values of a level's entry are the same number, so the draw has no spread and the
    // expected purse is exact.
    balance->goldCapacityLevelData.clear();
    balance->elixirCapacityLevelData.clear();
    for (int level = 1; level <= kTopHall; ++level) {
      balance->goldCapacityLevelData.push_back({level, {amount, amount}});
      balance->elixirCapacityLevelData.push_back({level, {amount, amount}});
    }
  }

  // Seeds the random numbers and clears the old record, so the result depends on the seed and the
  // tables alone. The returned reference is to the generator's own record: the next call
  // overwrites it, so earlier results must be checked or copied before then.
  const FakeData& Generate(uint64_t seed) {
    engine::Random::InitState(seed);
    generator->fakeData = FakeData{};
    generator->GenerateNewFakeData();
    return generator->fakeData;
  }

  Global::Data::BuildingDynamicDataProvider* map = nullptr;
  Global::Data::FakeDataGeneratorBalanceValues* balance = nullptr;
  Global::Data::BuildingStaticDataWriter* buildings = nullptr;
  WarZone::RankStaticData* rank = nullptr;
  WarZone::EnemySoldierRankData* bands = nullptr;
  WarZone::FakeDataProfile* profile = nullptr;
  Global::Data::GameDataContainer* container = nullptr;
  WarZone::FakeDataGenerator* generator = nullptr;
};

TEST_F(OpponentTest, TheOpponentsHallIsDrawnAroundThePlayersAndKeptInsideTheTable) {
  struct Case {
    int playerHall;
    std::set<int> halls;
  };
  // The draw covers one level either way and is then held within 1 to 8. At hall 5 that gives 4, 5
  // and 6, at hall 8 only 7 and 8. Without a hall the result is 1 alone, not the 1 and 2 of a
  // hall-one player.
  for (const Case& c : std::vector<Case>{{0, {1}}, {1, {1, 2}}, {5, {4, 5, 6}}, {kTopHall, {7, 8}}}) {
    SetHall(c.playerHall);
    std::set<int> seen;
    for (uint64_t seed = 1; seed <= kSeeds; ++seed) seen.insert(Generate(seed).hallLevel);
    // Comparing whole sets checks two things at once: no level outside the range was drawn, and
    // each one inside it was.
    EXPECT_EQ(seen, c.halls) << "player hall " << c.playerHall;
  }
}

TEST_F(OpponentTest, APlayerWithoutAHallFightsAsHallOneWithAConsoleError) {
  SetHall(0);
  engine::ConsoleCapture console;
  const FakeData& data = Generate(1);
  EXPECT_EQ(console.Count(engine::LogType::Error), 1u);
  // The barracks level that hall 1 allows; the laboratory needs hall 2.
  EXPECT_EQ(data.barracksLevel, 1);
  EXPECT_EQ(data.academyLevel, 0);
  SetHall(3);
  console.Clear();
  // This refers to the same record as data above, whose checks are finished by now. At hall 3 the
  // laboratory reaches level 2, since level 3 would need hall 4.
  const FakeData& ok = Generate(1);
  EXPECT_EQ(console.Count(engine::LogType::Error), 0u);
  EXPECT_EQ(ok.barracksLevel, 3);
  EXPECT_EQ(ok.academyLevel, 2);
}

TEST_F(OpponentTest, APurseIsAFifthOfTheCurrentAmountAndFourFifthsOfThatAboveThePlayersHall) {
  struct Case {
    int current;
    int notAbove;
    int above;
  };
  SetHall(3);
  // A fifth of 12 is 2.4, which gives 2. Four fifths of that is below 2 and still gives 2, so the
  // result is rounded and not cut off. For 1000 the values are 200 and 160.
  for (const Case& c : std::vector<Case>{{12, 2, 2}, {1000, 200, 160}}) {
    SetCurrency(c.current);
    // The flags make sure that both kinds of opponent were drawn. Otherwise a run that never went
    // above the player's hall would leave the reduced purse untested.
    bool sawAbove = false;
    bool sawNotAbove = false;
    for (uint64_t seed = 1; seed <= 50; ++seed) {
      const FakeData& data = Generate(seed);
      const bool above = data.hallLevel > 3;
      (above ? sawAbove : sawNotAbove) = true;
      EXPECT_EQ(data.gold, above ? c.above : c.notAbove) << c.current << " hall " << data.hallLevel;
      EXPECT_EQ(data.elixir, above ? c.above : c.notAbove) << c.current << " hall " << data.hallLevel;
    }
    EXPECT_TRUE(sawAbove && sawNotAbove);
  }
}

TEST_F(OpponentTest, TheBaseRankIsTheRampPlusAnOffsetAndPicksItsBand) {
  // The record is filled by hand, so the offset is the one random part. The base is 3000 for the
  // hall, 200 for the barracks and 100 for the academy, 3300 in all.
  generator->fakeData.hallLevel = 3;
  generator->fakeData.barracksLevel = 2;
  generator->fakeData.academyLevel = 1;
  std::set<int> ranks;
  for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
    engine::Random::InitState(seed);
    ranks.insert(generator->CalculateEnemyBaseRank());
  }
  std::set<int> expected;
  // The offset runs from -3 to 6 steps of 100, with 7 left out, so the ranks go from 3000 to 3900.
  for (int offset = -3; offset < 7; ++offset) expected.insert(3300 + 100 * offset);
  EXPECT_EQ(ranks, expected);
  // A maxRank is exclusive: 3300 is no longer in the first band, which ends at 3300, and falls
  // into the second.
  EXPECT_EQ(&bands->GetData(3300), &bands->data[1]);
}

TEST_F(OpponentTest, ABandIsTheFirstWhoseMaxRankIsAboveTheRankOrTheLast) {
  bands->data = {{3300, {}}, {5000, {}}, {8000, {}}};
  struct Case {
    int rank;
    size_t band;
  };
  // Both sides of each limit are tried. 8000 and 90000 are above no band's end that could hold
  // them, so they get the last band. Addresses are compared to show that the stored band itself is
  // returned, not a copy.
  for (const Case& c : std::vector<Case>{{-300, 0}, {3299, 0}, {3300, 1}, {4999, 1}, {5000, 2}, {8000, 2}, {90000, 2}})
    EXPECT_EQ(&bands->GetData(c.rank), &bands->data[c.band]) << c.rank;
  bands->data.clear();
  // The fallback to the last band needs at least one band, so an empty table is an error and not a
  // default.
  EXPECT_THROW(bands->GetData(0), engine::LookupError);
}

TEST_F(OpponentTest, SoldierLevelsAreDrawnBelowMaxLevelUnlessBothEndsMeet) {
  struct Case {
    int minLevel;
    int maxLevel;
    std::set<int> levels;
  };
  SetHall(3);
  // The upper end is left out of the draw, so 2 to 4 gives 2 or 3. For 3 to 3 that rule would
  // leave nothing to draw from, so the shared value is used.
  for (const Case& c : std::vector<Case>{{2, 4, {2, 3}}, {3, 3, {3}}}) {
    // A single band with a limit above any rank made here, so the draw of the rank cannot change
    // which soldier is tested.
    bands->data = {{100000, {{{BarracksSoldier::Giant, 9.5f, 3, c.minLevel, c.maxLevel}}}}};
    std::set<int> seen;
    for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
      const FakeData& data = Generate(seed);
      ASSERT_EQ(data.soldiers.size(), 1u);
      const WarZone::FakeDataSoldier& soldier = data.soldiers[0];
      EXPECT_EQ(soldier.type, BarracksSoldier::Giant);
      EXPECT_FLOAT_EQ(soldier.createTime, 9.5f);
      EXPECT_EQ(soldier.spawnCount, 3);
      seen.insert(soldier.level);
      // The rank adds the soldier's rank (100 a level on the ramp) to a base
      // of hall, barracks 3, academy 2 and an offset of -300 to 600.
      const int offset = data.rank - 100 * soldier.level - rank->GetTownHallRank(data.hallLevel) - 300 - 200;
      EXPECT_TRUE(offset % 100 == 0 && offset >= -300 && offset <= 600) << data.rank;
    }
    EXPECT_EQ(seen, c.levels) << c.minLevel << ".." << c.maxLevel;
  }
}

TEST_F(OpponentTest, RankLookupsGiveZeroAndWarnAsEachTableSays) {
  struct Case {
    const char* what;
    int (WarZone::RankStaticData::*lookup)(int) const;
    std::vector<WarZone::BuildingRankStaticDataContent> WarZone::RankStaticData::*table;
    const char* emptyWarning;
    const char* missingWarning;  // empty: none
  };
  // Pointers to the lookup and to its table let one loop run the same checks on all three. The
  // academy differs: a missing level there gives 0 without a warning, while an empty table still
  // warns.
  const std::vector<Case> cases{
      {"hall", &WarZone::RankStaticData::GetTownHallRank, &WarZone::RankStaticData::townHallData,
       "Town Hall rank static data is empty", "Level 11 not found in town hall rank static data"},
      {"barracks", &WarZone::RankStaticData::GetBarracksRank, &WarZone::RankStaticData::barracksData,
       "Barracks rank static data is empty", "Level 11 not found in barracks rank static data"},
      {"academy", &WarZone::RankStaticData::GetAcademyRank, &WarZone::RankStaticData::academyData,
       "Academy rank static data is empty", ""},
  };
  for (const Case& c : cases) {
    // Restores the rows, since each pass ends by clearing a table.
    rank->GenerateAuto();
    engine::ConsoleCapture console;
    EXPECT_EQ((rank->*c.lookup)(4), (rank->*c.table)[3].rank) << c.what;
    EXPECT_EQ((rank->*c.lookup)(11), 0) << c.what;
    if (*c.missingWarning) {
      // Compares the full list of warnings, so the successful lookup of level 4 just before must
      // not have written one either.
      EXPECT_EQ(console.Messages(engine::LogType::Warning), std::vector<std::string>{c.missingWarning}) << c.what;
    } else {
      EXPECT_EQ(console.Count(engine::LogType::Warning), 0u) << c.what;
    }
    // Forgets the missing-level warning, so the next check sees only what the empty table reports.
    console.Clear();
    (rank->*c.table).clear();
    EXPECT_EQ((rank->*c.lookup)(4), 0) << c.what;
    EXPECT_EQ(console.Messages(engine::LogType::Warning), std::vector<std::string>{c.emptyWarning}) << c.what;
  }
}

TEST_F(OpponentTest, ASoldiersRankComesFromTheFirstEntryOfItsKindHoldingTheLevel) {
  // The kind appears twice on purpose. Level 1 is found in the first entry and gives 10, not the
  // 50 further down. Level 2 is missing there, so the search goes on to the later entry and gives
  // 40.
  rank->soldiers = {{BarracksSoldier::Wizard, {{1, 10}}},
                    {BarracksSoldier::Archer, {{1, 20}, {2, 30}}},
                    {BarracksSoldier::Wizard, {{2, 40}, {1, 50}}}};
  engine::ConsoleCapture console;
  EXPECT_EQ(rank->GetSoldierRank(BarracksSoldier::Wizard, 1), 10);
  EXPECT_EQ(rank->GetSoldierRank(BarracksSoldier::Wizard, 2), 40);
  EXPECT_EQ(rank->GetSoldierRank(BarracksSoldier::Wizard, 3), 0);
  EXPECT_EQ(rank->GetSoldierRank(BarracksSoldier::Giant, 1), 0);
  // Unlike the building lookups, a soldier's missing level or kind gives 0 without any console
  // message.
  EXPECT_EQ(console.entries().size(), 0u);
}

TEST_F(OpponentTest, AThrowingListenerIsReportedAndTheOthersStillHearTheOpponent) {
  SetHall(3);
  std::vector<std::string> heard;
  // Listeners are called in the order they were added, with the failing one placed between two
  // good ones to show that the calls go on after it.
  engine::Subscription first = generator->AddOnGeneratedNewFakeData([&](const FakeData&) { heard.push_back("first"); });
  engine::Subscription failing = generator->AddOnGeneratedNewFakeData([&](const FakeData&) {
    heard.push_back("failing");
    throw std::runtime_error("broken listener");
  });
  engine::Subscription gone = generator->AddOnGeneratedNewFakeData([&](const FakeData&) { heard.push_back("gone"); });
  engine::Subscription last = generator->AddOnGeneratedNewFakeData([&](const FakeData& data) {
    // Adds 1 when the listener sees the same rank as the generator's record and at least one
    // soldier. The expected "last 1" therefore shows that the record is complete before it is
    // announced.
    heard.push_back("last " + std::to_string(data.rank == generator->fakeData.rank && !data.soldiers.empty()));
  });
  // Ending a subscription before the announcement keeps that listener out of the calls, so "gone"
  // is missing from the expected list.
  gone.Reset();
  engine::ConsoleCapture console;
  EXPECT_NO_THROW(Generate(1));
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "failing", "last 1"}));
  EXPECT_TRUE(console.Contains(engine::LogType::Error, "broken listener"));
}

TEST_F(OpponentTest, TheSameProfileEntryDrawnAgainCarriesTheLatestName) {
  profile->profileNames = {"Brackenholt", "Mirewatch", "Old Tamsin"};
  std::set<std::string> names;
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    engine::Random::InitState(seed);
    const WarZone::FakeDataProfileContent& drawn = profile->GetFakeProfile();
    // There is one entry, so every draw returns that stored object. The name is written into it,
    // which means a reference kept from an earlier draw shows the latest name too.
    EXPECT_EQ(&drawn, &profile->data[0]);
    EXPECT_EQ(drawn.icon, "Icon1");
    names.insert(drawn.name);
  }
  EXPECT_EQ(names.size(), 3u);
  profile->profileNames.clear();
  EXPECT_THROW(profile->GetFakeProfile(), engine::LookupError);
}

TEST_F(OpponentTest, ThePanelKeepsACopyShowsTheOpponentAndMovesOutOnItsOwn) {
  engine::GameObject* canvas = engine::ui::CreateUIObject("canvas");
  canvas->AddComponent<engine::ui::Canvas>();
  WarZone::VSPanelManager* panel = WarZone::VSPanelManager::CreateOn(canvas);
  // Starts the move in without waiting for it. The 60 steps of 0.05 that follow give it three
  // seconds to finish.
  panel->Bring().Forget();
  for (int i = 0; i < 60; ++i) app.Step(0.05f);
  ASSERT_TRUE(panel->IsShown());

  SetHall(3);
  // A copy, not a reference to the generator's record, because the name is changed next.
  FakeData data = Generate(1);
  data.profile.name = "Mirewatch";
  {
    // The inner scope destroys the source record before the panel is read, so the checks below
    // hold only if the panel made its own copy.
    FakeData temporary = data;
    panel->LoadEnemyData(temporary);
  }
  EXPECT_EQ(panel->EnemyData().rank, data.rank);
  EXPECT_EQ(panel->EnemyData().soldiers.size(), data.soldiers.size());
  EXPECT_EQ(panel->enemyPanel->enemyName->text, "Mirewatch");
  EXPECT_EQ(panel->enemyPanel->enemyRank->text, std::to_string(data.rank));
  const float out = panel->waitFoundedDuration + panel->moveOutDuration;
  // Steps a little past the waiting and moving times together. Nothing else tells the panel to
  // leave, so loading the opponent must have started the way out.
  for (float t = 0; t < out + 0.2f; t += 0.05f) app.Step(0.05f);
  EXPECT_FALSE(panel->IsShown());
}

TEST_F(OpponentTest, AGeneratorThatCannotMakeAnOpponentStillTakesThePanelOut) {
  engine::GameObject* canvas = engine::ui::CreateUIObject("canvas");
  canvas->AddComponent<engine::ui::Canvas>();
  WarZone::VSPanelManager* panel = WarZone::VSPanelManager::CreateOn(canvas);
  panel->Bring().Forget();
  for (int i = 0; i < 60; ++i) app.Step(0.05f);
  // Without profile entries no opponent can be completed, so the new generator is bound to fail
  // when it starts.
  profile->data.clear();
  // A fresh one: the fixture's has started already.
  auto* fresh = engine::GameObject::Create("fresh")->AddComponent<WarZone::FakeDataGenerator>();
  fresh->rankStaticData = rank;
  fresh->soldierRankData = bands;
  fresh->fakeDataProfile = profile;
  // This generator is given the panel, so it has to move it out even though there is no opponent
  // to show. Otherwise the panel would stay in front of the battle.
  fresh->Construct(container, panel);
  engine::ConsoleCapture console;
  const float out = panel->waitFoundedDuration + panel->moveOutDuration;
  for (float t = 0; t < out + 0.3f; t += 0.05f) app.Step(0.05f);
  EXPECT_TRUE(console.Contains(engine::LogType::Error, "No opponent could be made"));
  EXPECT_FALSE(panel->IsShown());
}

TEST_F(OpponentTest, ThePlayersRankSumsHallBarracksAndLaboratory) {
  // Ids 50, 30 and 32 are hall, barracks and laboratory. Their ranks are 3000, 200 and 100, which
  // gives the 3300 expected below. The player's rank has no random offset.
  SetMap({{50, 3}, {30, 2}, {32, 1}});
  auto* writer = engine::GameObject::Create("writer")->AddComponent<WarZone::UIRankWriter>();
  writer->rankStaticData = rank;
  writer->Construct(generator, container);
  EXPECT_EQ(writer->CalculateUserRank(), 3300);
}

TEST_F(OpponentTest, AnOpponentRankWriterShowsTheAnnouncedRankAndAPlayersIgnoresIt) {
  SetHall(3);
  engine::GameObject* canvas = engine::ui::CreateUIObject("canvas");
  auto* enemyText = engine::ui::CreateUIObject("enemy", canvas->transform())->AddComponent<engine::ui::Text>();
  auto* userText = engine::ui::CreateUIObject("user", canvas->transform())->AddComponent<engine::ui::Text>();
  auto* enemy = canvas->AddComponent<WarZone::UIRankWriter>();
  enemy->rankText = enemyText;
  enemy->rankStaticData = rank;
  enemy->Construct(generator, container);
  auto* user = engine::GameObject::Create("user")->AddComponent<WarZone::UIRankWriter>();
  user->rankText = userText;
  user->rankStaticData = rank;
  // The flag is set before Construct, so the writer already knows whose rank it shows when it is
  // wired to the generator.
  user->isUser = true;
  user->Construct(generator, container);
  // Written after Construct, so whatever the writer showed at its start is out of the way and only
  // a reaction to the announcement could change this text.
  userText->text = "unchanged";
  const FakeData& data = Generate(2);
  EXPECT_EQ(enemyText->text, std::to_string(data.rank));
  EXPECT_EQ(userText->text, "unchanged");
}

}  // namespace

// An opponent loaded from the leaderboard lends the battle its name and its
// map's hall, barracks and laboratory levels; the rest is drawn as before.
TEST_F(OpponentTest, AnOpponentFromTheLeaderboardLendsItsNameAndItsMapsLevels) {
  auto* matchmaker = engine::GameObject::Create("matchmaking")->AddComponent<PlayFabSystems::Matchmaker>();
  // With a matchmaker set, the generator looks for a loaded opponent there. The fixture leaves it
  // unset, so the other tests get purely generated ones.
  generator->matchmaker = matchmaker;
  SetHall(2);
  // Builds a loaded player with a display name, and a stored map only when one is passed. The two
  // optional parts are created before their fields are set.
  auto load = [&](std::optional<std::string> building) {
    engine::backend::GetPlayerCombinedInfoResult info;
    info.PlayFabId = "00000000000000bb";
    info.InfoResultPayload.emplace();
    info.InfoResultPayload->PlayerProfile.emplace();
    info.InfoResultPayload->PlayerProfile->DisplayName = "Bravo";
    if (building) info.InfoResultPayload->UserData["Building"].Value = *building;
    matchmaker->opponentInfo = info;
  };
  // Writes the map in its stored form, one record per building. A level of 0 leaves the record
  // out, as for a building that was not built.
  auto mapOf = [](int hall, int barracks, int laboratory) {
    engine::Json content = engine::Json::array();
    for (auto [id, level] : {std::pair{50, hall}, std::pair{30, barracks}, std::pair{32, laboratory}})
      if (level > 0) content.push_back({{"commonContent", {{"buildingId", id}, {"level", level}}}});
    return engine::Json{{"content", content}}.dump();
  };
  struct Case {
    const char* what;
    std::optional<std::string> building;
    std::string name;
    std::set<int> halls;
    int barracks, academy;  // -1: as the player's hall allows
    bool error;
  };
  // The same content one level deeper, under "mapData". Its hall is 5 and not 6, so the expected
  // set shows that this form was read.
  const std::string wrapped = engine::Json{{"mapData", engine::Json::parse(mapOf(5, 4, 3))}}.dump();
  // Hall 11 is held to the table's 8, and its missing buildings fall back to the levels the
  // player's hall allows. An unreadable map still lends the name, but reports an error and leaves
  // the hall to be drawn around the player's 2. Without a map the loaded player is ignored, name
  // included.
  for (const Case& c : std::vector<Case>{
           {"its map", mapOf(6, 4, 3), "Bravo", {6}, 4, 3, false},
           {"its map as first-login data", wrapped, "Bravo", {5}, 4, 3, false},
           {"a hall beyond the table", mapOf(kTopHall + 3, 0, 0), "Bravo", {kTopHall}, -1, -1, false},
           {"an unreadable map", std::string("not a map"), "Bravo", {1, 2, 3}, -1, -1, true},
           {"no map: not loaded", std::nullopt, "Mirewatch", {1, 2, 3}, -1, -1, false},
       }) {
    SCOPED_TRACE(c.what);
    load(c.building);
    engine::ConsoleCapture console;
    std::set<int> halls;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
      const FakeData& data = Generate(seed);
      halls.insert(data.hallLevel);
      EXPECT_EQ(data.profile.name, c.name);
      // The player's hall 2 allows barracks 2 and laboratory 1.
      EXPECT_EQ(data.barracksLevel, c.barracks < 0 ? 2 : c.barracks);
      EXPECT_EQ(data.academyLevel, c.academy < 0 ? 1 : c.academy);
    }
    EXPECT_EQ(halls, c.halls);
    EXPECT_EQ(console.Count(engine::LogType::Error) > 0, c.error);
  }
  // Clearing the loaded player must bring back the generated name, so nothing of the earlier
  // opponent may stay behind in the generator.
  matchmaker->opponentInfo.reset();
  EXPECT_EQ(Generate(1).profile.name, "Mirewatch") << "a later battle without a loaded opponent is generated";
}
