// The battle's finish record: what it gathers from the bus, its sender (armed
// by the Start state, 1.5 s of game time after the game-ended event), the
// stolen-currency sums it writes, the list forms of its maps, the collector
// date it moves back after a raid, and the authored value of its stars.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Paths.h"
#include "game/battle/BattleAssetTypes.h"
#include "game/battle/record/WarFinishDataController.h"
#include "game/core/events/EventBusProvider.h"
#include "game/core/events/GenericEventHandler.h"
#include "game/core/events/WarEvents.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/container/StolenCurrenciesHolder.h"
#include "game/data/dynamic/BuildingContentDynamicData.h"
#include "game/data/static/BuildingStaticDataWriter.h"
#include "game/online/data/IntegerData.h"
#include "game/online/login/PlayFabLoginManager.h"
#include "game/online/matchmaking/FindOpponent.h"
#include "game/online/matchmaking/Matchmaker.h"
#include "tests/support/SteppedAppTest.h"

namespace {

using Global::Data::BarracksSoldier;
using Global::Data::BuildingResources;
using WarZone::WarFinishDataController;

// What a published record carried, copied out of the event.
struct SentRecord {
  std::string playerID;
  std::string opponentID;
  int goldCount = 0;
  int elixirCount = 0;
  int totalBuildingPercent = 0;
  int starCount = 0;
  Events::SpentSoldierMap spentSoldiers;
  Events::BuildingLootMap totalLoots;
  const Events::BuildingLootMap* lootMap = nullptr;  // the map the event shared
};

// Every test starts from a record already wired to a login, a matchmaker and the local holder,
// plus a subscriber that stores each published record in `records`. Nothing is logged in and no
// opponent is set until a test calls Logged().
class WarFinishRecordTest : public SteppedAppTest {
 protected:
  void SetUp() override {
    auto& services = *engine::GameObject::Create("online");
    login = services.AddComponent<PlayFabSystems::Login::PlayFabLoginManager>();
    matchmaker = services.AddComponent<PlayFabSystems::Matchmaker>();
    record = engine::GameObject::Create("record")->AddComponent<WarFinishDataController>();
    // The fixture calls Construct by hand in place of injection, so a test can call it again with
    // other arguments, as the one without a holder does.
    record->Construct(login, matchmaker, &holder);
    record->collectedData = engine::AssetDatabase::Current().Create<DataSystem::IntegerData>("stars");
    // Creating the handler is enough to subscribe it. Its lambda captures `this`, so it must not
    // outlive the fixture.
    sent = std::make_unique<Events::GenericEventHandler<Events::WarFinishDataEvent>>(
        [this](Events::WarFinishDataEvent& e) {
          // The two maps are copied by value, so later changes to the live maps don't alter a
          // stored record. The raw pointer is kept only for comparing identity and must not be
          // dereferenced.
          records.push_back({e._playerID, e._opponentID, e._goldCount, e._elixirCount, e._totalBuildingPercent,
                             e._starCount, *e._spentSoldiers, *e._totalLoots, e._totalLoots.get()});
        });
  }
  void TearDown() override {
    sent.reset();
    engine::Resources::UnloadAll();
  }

  // The forwarding reference takes both temporaries and named events; a named event stays an
  // lvalue and can be read after the call.
  template <class E>
  static void Publish(E&& e) {
    Events::EventBusProvider::Instance().Publish(std::forward<E>(e));
  }
  static void Arm() { Publish(Events::InWarGameStateEvent(WarZone::WarGameState::Start)); }
  static void Ended() { Publish(Events::WinLoseGameEndedEvent()); }
  // Sets the results the record takes its ids from. It has to run before Arm(), because the ids
  // are read when the Start state arrives and not when the record is sent.
  void Logged(const std::string& player, const std::string& opponent) {
    login->result = engine::backend::LoginResult{player};
    matchmaker->opponentInfo = engine::backend::GetPlayerCombinedInfoResult{opponent};
  }
  // Frames of 1/20 s of game time.
  void StepFor(double seconds) { app.StepFor(seconds, 0.05f); }

  PlayFabSystems::Login::PlayFabLoginManager* login = nullptr;
  PlayFabSystems::Matchmaker* matchmaker = nullptr;
  WarFinishDataController* record = nullptr;
  Global::Data::StolenCurrenciesHolder holder;
  std::unique_ptr<Events::GenericEventHandler<Events::WarFinishDataEvent>> sent;
  std::vector<SentRecord> records;
};

// StarCount counts events, not star numbers: stars 1, 0 and 4 make 3, where a sum would make 5.
// The four soldier events fold into one entry per kind, three Giants and one Archer.
TEST_F(WarFinishRecordTest, ItGathersSoldiersPerKindEveryStarAndTheDestroyedShareUntilDisabled) {
  for (BarracksSoldier kind :
       {BarracksSoldier::Giant, BarracksSoldier::Archer, BarracksSoldier::Giant, BarracksSoldier::Giant})
    Publish(Events::InWarSendSoldierEvent(kind));
  // Stars off a row of three count too: the record takes every star.
  for (int star : {1, 0, 4}) Publish(Events::CollectStarEvent(star));
  Events::DestroyBuildingEvent destroyed;
  destroyed.BuildingPercent = 30;
  Publish(destroyed);

  EXPECT_EQ(record->SpentSoldiers(),
            (Events::SpentSoldierMap{{BarracksSoldier::Archer, 1}, {BarracksSoldier::Giant, 3}}));
  EXPECT_EQ(record->StarCount(), 3);
  EXPECT_EQ(record->TotalBuildingPercent(), 70) << "30 left standing is 70 destroyed";
  EXPECT_FALSE(record->IsWarGameStart()) << "gathering does not arm";

  // Deactivating the object must end its subscriptions. Each event published after this would
  // leave a trace if one were left: a second Archer, a fourth star, or an armed record.
  record->gameObject()->SetActive(false);
  Publish(Events::InWarSendSoldierEvent(BarracksSoldier::Archer));
  Publish(Events::CollectStarEvent(2));
  Arm();
  EXPECT_EQ(record->SpentSoldiers().at(BarracksSoldier::Archer), 1);
  EXPECT_EQ(record->StarCount(), 3);
  EXPECT_FALSE(record->IsWarGameStart());
}

TEST_F(WarFinishRecordTest, ArmedItSendsTheEightFieldsAndTheLootSumsAfterOneAndAHalfSecondsEachTimeTheGameEnds) {
  Logged("player-1", "opponent-2");
  holder.StolenGold = 999;  // replaced, not added to
  holder.StolenElixir = 999;
  // Victory travels as the same event type as Start, so this checks that the record looks at the
  // state carried and not just at the event's arrival. The 2 s step is longer than the 1.5 s wait.
  Publish(Events::InWarGameStateEvent(WarZone::WarGameState::Victory));
  Ended();
  StepFor(2);
  EXPECT_TRUE(records.empty()) << "only Start arms";

  Arm();
  // The ids are already in place here, before the game has ended or any frame has run.
  EXPECT_EQ(record->PlayerID(), "player-1");
  EXPECT_EQ(record->OpponentID(), "opponent-2");
  Publish(Events::InWarSendSoldierEvent(BarracksSoldier::Barbarian));
  Publish(Events::InWarSendSoldierEvent(BarracksSoldier::Barbarian));
  Publish(Events::CollectStarEvent(1));
  Events::DestroyBuildingEvent destroyed;
  destroyed.BuildingPercent = 45;
  Publish(destroyed);
  // The first number of each value adds to StolenGold and the second to StolenElixir: 120 + 0 + 30
  // = 150 and 0 + 80 + 15 = 95. These equal the counts given to the loot event below, so the first
  // send can't show which of the two the holder is filled from; the second send does.
  auto loots = std::make_shared<Events::BuildingLootMap>(
      Events::BuildingLootMap{{{41, 3, 4}, {120, 0}}, {{42, 10, 12}, {0, 80}}, {{50, 20, 20}, {30, 15}}});
  Publish(Events::CollectLootEvent(150, 95, loots));

  Ended();
  // 1.4 s stays short of the wait and the further 0.15 s brings the total to 1.55 s, just past it.
  StepFor(1.4);
  EXPECT_TRUE(records.empty()) << "it waits 1.5 s";
  // The holder keeps its old value during the wait, so the sums are written when the record is
  // sent and not when the loot or game-ended event arrives.
  EXPECT_EQ(holder.StolenGold, 999);
  StepFor(0.15);
  ASSERT_EQ(records.size(), 1u);
  const SentRecord& first = records[0];
  EXPECT_EQ(first.playerID, "player-1");
  EXPECT_EQ(first.opponentID, "opponent-2");
  EXPECT_EQ(first.goldCount, 150);
  EXPECT_EQ(first.elixirCount, 95);
  EXPECT_EQ(first.totalBuildingPercent, 55);
  EXPECT_EQ(first.starCount, 1);
  EXPECT_EQ(first.spentSoldiers, (Events::SpentSoldierMap{{BarracksSoldier::Barbarian, 2}}));
  EXPECT_EQ(first.totalLoots, *loots);
  EXPECT_EQ(first.lootMap, loots.get()) << "the loot event's map itself";
  EXPECT_EQ(holder.StolenGold, 150);
  EXPECT_EQ(holder.StolenElixir, 95);
  EXPECT_EQ(record->collectedData->Get(), 1) << "the stars are added to the value";

  // A second ended event sends again, with what was gathered meanwhile.
  (*loots)[{41, 3, 4}] = {200, 0};
  // Arm() isn't called again, so one Start serves both sends. The loot map was changed through the
  // test's own pointer, which the record shares, and no new loot event follows. The gold sum
  // therefore becomes 200 + 0 + 30 = 230 while elixir stays at 95, which shows the sums are taken
  // from the map at send time.
  Publish(Events::CollectStarEvent(2));
  Ended();
  StepFor(1.6);
  ASSERT_EQ(records.size(), 2u);
  // The star count runs on across sends and isn't reset. The whole count is added to the stored
  // value each time: 1 from the first send, then 2, giving 3.
  EXPECT_EQ(records[1].starCount, 2);
  EXPECT_EQ(record->collectedData->Get(), 3);
  EXPECT_EQ(holder.StolenGold, 230);
  EXPECT_EQ(holder.StolenElixir, 95);
  StepFor(3);
  EXPECT_EQ(records.size(), 2u) << "one record per ended event";
}

// Covers two ways to end without a record: never armed, and destroyed after the game has ended but
// before the wait is over.
TEST_F(WarFinishRecordTest, UnarmedOrGoneItSendsNothing) {
  Ended();
  StepFor(2);
  EXPECT_TRUE(records.empty());
  EXPECT_EQ(holder.StolenGold, 0);

  // Destroyed while it waits: the wait ends with it, quietly.
  engine::ConsoleCapture console;
  Arm();
  Ended();
  // One second into the wait of 1.5 s, so the object is destroyed with the send still pending. The
  // 2 s that follow would be enough for a surviving wait to fire.
  StepFor(1);
  engine::GameObject::Destroy(record->gameObject());
  StepFor(2);
  EXPECT_TRUE(records.empty());
  EXPECT_EQ(console.Count(engine::LogType::Error), 0u);
}

TEST_F(WarFinishRecordTest, WithoutALoginOrALoadedOpponentTheIdsStayEmptyWithAWarningAndItStillSends) {
  // The capture has to exist before Arm(), since the warnings are logged while arming and not
  // while sending.
  engine::ConsoleCapture console;
  Arm();
  EXPECT_TRUE(record->IsWarGameStart());
  EXPECT_EQ(console.Count(engine::LogType::Warning), 2u) << "one per missing id";
  Ended();
  StepFor(1.6);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].playerID, "");
  EXPECT_EQ(records[0].opponentID, "");
  EXPECT_TRUE(records[0].totalLoots.empty()) << "no loot event: an empty map";
}

TEST_F(WarFinishRecordTest, WithoutTheStolenCurrencyRecordTheSenderFailsToTheConsoleAndPublishesNothing) {
  // A second Construct replaces the holder with null and keeps the other two services. Arming and
  // waiting go on as before; the failure comes when the sender runs, and it comes before the event
  // is published.
  record->Construct(login, matchmaker, nullptr);
  engine::ConsoleCapture console;
  Arm();
  Ended();
  StepFor(1.6);
  EXPECT_TRUE(records.empty());
  EXPECT_TRUE(console.Contains(engine::LogType::Error, "stolen-currency record"));
}

TEST_F(WarFinishRecordTest, TheListFormsRoundTripAndWritingKeepsTheLastOfARepeatedKey) {
  // Wizard appears twice, with 2 and then 7, and the later value wins. The list read back has one
  // entry per key and comes in the map's order, Barbarian first, not in the order written.
  record->SerializedSpentSoldiers(
      {{BarracksSoldier::Wizard, 2}, {BarracksSoldier::Barbarian, 5}, {BarracksSoldier::Wizard, 7}});
  EXPECT_EQ(record->SerializedSpentSoldiers(), (std::vector<WarFinishDataController::SpentSoldierPair>{
                                                   {BarracksSoldier::Barbarian, 5}, {BarracksSoldier::Wizard, 7}}));
  const std::vector<WarFinishDataController::BuildingLootPair> loots = {{{41, 3, 4}, {120, 7}},
                                                                        {{42, 10, 12}, {0, 80}}};
  record->SerializedTotalLoots(loots);
  EXPECT_EQ(record->SerializedTotalLoots(), loots);
  // Writing back what was just read must replace the contents and not append to them, so the size
  // stays at 2.
  record->SerializedSpentSoldiers(record->SerializedSpentSoldiers());
  EXPECT_EQ(record->SpentSoldiers().size(), 2u);

  // Writing the list never changes a loot event's own map.
  auto shared = std::make_shared<Events::BuildingLootMap>(Events::BuildingLootMap{{{1, 1, 1}, {5, 5}}});
  // After this event the record shares the test's map. The write below must therefore give the
  // record a map of its own: the shared one keeps its single entry while the record shows two.
  Publish(Events::CollectLootEvent(5, 5, shared));
  record->SerializedTotalLoots(loots);
  EXPECT_EQ(shared->size(), 1u);
  EXPECT_EQ(record->TotalLoots().size(), 2u);
}

TEST_F(WarFinishRecordTest, TheStarHandlerOfARowTakesItsStarsOnlyAndTheDamageHandlerTurnsWhatStandsIntoWhatFell) {
  std::vector<int> lit;
  std::vector<int> every;
  // The handler is built for a row of 3. Stars 1 and 3 reach the callback, while 0 and 4 fall
  // outside the row and are dropped without a call.
  auto handler = std::make_unique<WarZone::CollectStarEventHandler>(3, [&](Events::CollectStarEvent& e) {
    lit.push_back(e.StarNum);
    every.push_back(-1);  // the row's callback comes first
  });
  // This handler is given no row size and passes on each star number. It subscribes second, and
  // for stars 1 and 3 the row's -1 lands in `every` just before the number itself.
  WarZone::CollectStarEventHandler all([&](Events::CollectStarEvent& e) { every.push_back(e.StarNum); });
  for (int star : {1, 0, 3, 4}) Publish(Events::CollectStarEvent(star));
  EXPECT_EQ(lit, (std::vector<int>{1, 3}));
  EXPECT_EQ(every, (std::vector<int>{-1, 1, 0, -1, 3, 4}));
  handler.reset();
  // Star 2 lies inside the row, so it would have been added to `lit` had the destroyed handler
  // still been subscribed.
  Publish(Events::CollectStarEvent(2));
  EXPECT_EQ(lit.size(), 2u) << "disposed with its owner";

  struct Case {
    int standing;
    int destroyed;
  };
  // The result is the distance from 100: 30 gives 70, and 130 gives 30, not -30. For the lowest
  // int the distance would be 2147483748, which doesn't fit, so it stops at the largest int. That
  // lowest value is written as a subtraction because 2147483648 is too large for an int literal.
  for (const Case& c : std::vector<Case>{{30, 70}, {100, 0}, {130, 30}, {0, 100}, {-2147483647 - 1, 2147483647}}) {
    std::optional<Events::DestroyBuildingEvent> forwarded;
    Events::DestroyBuildingEvent e;
    e.Category = Global::Data::BuildingCategory::Hall;
    e.BuildingPercent = c.standing;
    {
      // The inner scope ends the subscription before the next case, so `forwarded` is only written
      // by the handler of its own round. Being optional, it also tells a callback that never ran
      // from one that passed 0.
      WarZone::DamagePercentEventHandler damage([&](Events::DestroyBuildingEvent& f) { forwarded = f; });
      Publish(e);
    }
    ASSERT_TRUE(forwarded) << c.standing;
    EXPECT_EQ(forwarded->BuildingPercent, c.destroyed) << c.standing;
    EXPECT_EQ(forwarded->Category, Global::Data::BuildingCategory::Hall);
    EXPECT_EQ(e.BuildingPercent, c.standing) << "the published event stays as it was";
  }
}

// Adds a table asset to the finish record so that a raid's effect on a collector's date can be
// computed. The tests call the record directly and publish no events.
class CollectorDateTest : public WarFinishRecordTest {
 protected:
  void SetUp() override {
    // The base must run first, because it creates the `record` that receives the tables below.
    WarFinishRecordTest::SetUp();
    tables = engine::AssetDatabase::Current().Create<Global::Data::BuildingStaticDataWriter>("tables");
    record->buildingStaticData = tables;
  }
  // A table of the kind whose level 2 row has this capacity and rate; the
  // level 1 row is a decoy.
  void Table(BuildingResources kind, int capacity, int rate) {
    Global::Data::ResourcesData table;
    table.buildingResourcesType = kind;
    table.resourcesLevelData.resize(2);
    table.resourcesLevelData[0].level = 1;
    // A level 2 collector computed from this row would hold at most 1 unit, so its date would come
    // out wrong and give the mistake away.
    table.resourcesLevelData[0].resourcesSpecificData = {1, 1};
    table.resourcesLevelData[1].level = 2;
    table.resourcesLevelData[1].resourcesSpecificData = {capacity, rate};
    tables->staticData.resourcesBuildingStaticData.resourcesData.push_back(table);
  }
  // The default level of 2 matches the row that holds the real numbers in Table(). The content
  // sits behind a shared pointer, which a test can reset to stand for a building without any.
  static Global::Data::BuildingContentDynamicData Collector(const std::string& lastCollectDate, int level = 2) {
    Global::Data::BuildingContentDynamicData data;
    data.commonContent.level = level;
    data.resourcesContent = std::make_shared<Global::Data::BuildingResourcesContentDynamicData>();
    data.resourcesContent->lastCollectDate = lastCollectDate;
    return data;
  }
  // Written as invariant text because the record stores its date as a string and has to parse it
  // back.
  static std::string HoursAgo(double hours) {
    return (engine::DateTime::Now() - engine::TimeSpan::FromHours(hours)).ToInvariantString();
  }

  Global::Data::BuildingStaticDataWriter* tables = nullptr;
};

// The stock is hours since the date times the rate, capped at the capacity and never below zero.
// The theft is taken off, and the new date is as long before now as the rest takes to make. In the
// first case 5 h at 100 make 500, less 200 leaves 300, which is 3 h or 10800 s.
TEST_F(CollectorDateTest, TheDateMovesBackToWhatTheRaidLeft) {
  struct Case {
    int capacity;
    int rate;
    double hoursAgo;
    int stolen;
    double secondsBeforeNow;
  };
  const std::vector<Case> cases = {
      {1000, 100, 5, 200, 10800},  // made 500, 300 left: 3 hours of making
      {400, 100, 5, 200, 7200},    // full at 400, 200 left
      {1000, 100, 5, 600, 0},      // more stolen than held: empty, now
      {1000, 100, 5, 0, 18000},    // nothing stolen: the date it had
      {1000, 100, 5, -50, 18000},  // a negative theft adds nothing
      {1000, 100, -2, 0, 0},       // a date ahead of now holds nothing
      {1000, 7, 5, 10, 12857},     // 35 made, 25 left at 514.2857 s each, truncated
  };
  for (const Case& c : cases) {
    // Cleared for each case, or the lookup could find the table of an earlier one.
    tables->staticData.resourcesBuildingStaticData.resourcesData.clear();
    Table(BuildingResources::GoldStorage, 1, 1);  // another kind first
    Table(BuildingResources::GoldCollector, c.capacity, c.rate);
    auto collector = Collector(HoursAgo(c.hoursAgo));
    // The date is changed in place inside `collector`, whose content is read back below.
    record->RecordNewLastCollectedDateForCollectorBuilding(c.stolen, collector, BuildingResources::GoldCollector);
    const auto expected = engine::DateTime::Now() - engine::TimeSpan::FromSeconds(c.secondsBeforeNow);
    // The dates are compared as text, so the expected one goes through the same formatting as the
    // stored one.
    EXPECT_EQ(collector.resourcesContent->lastCollectDate, expected.ToInvariantString())
        << c.capacity << " at " << c.rate << "/h, " << c.hoursAgo << " h ago, stolen " << c.stolen;
  }
}

// Each case breaks one input and must leave the date as it was. The 200 stolen matter here: with
// good input they would move the date from 5 h back to 3 h back, so an unchanged date can't be
// mistaken for a computed one.
TEST_F(CollectorDateTest, WhatCannotBeComputedLeavesTheRecordWithAConsoleError) {
  struct Case {
    const char* what;
    int rate;
    std::string date;
    int level;
    BuildingResources kind;
    bool withContent;
  };
  const std::string fiveHoursAgo = HoursAgo(5);
  const std::vector<Case> cases = {
      {"rate 0", 0, fiveHoursAgo, 2, BuildingResources::ElixirCollector, true},
      {"negative rate", -100, fiveHoursAgo, 2, BuildingResources::ElixirCollector, true},
      {"a date that does not parse", 100, "yesterday-ish", 2, BuildingResources::ElixirCollector, true},
      {"an empty date", 100, "", 2, BuildingResources::ElixirCollector, true},
      {"a level past the table", 100, fiveHoursAgo, 3, BuildingResources::ElixirCollector, true},
      {"level 0", 100, fiveHoursAgo, 0, BuildingResources::ElixirCollector, true},
      {"no table of the kind", 100, fiveHoursAgo, 2, BuildingResources::GoldCollector, true},
      {"no resource content", 100, fiveHoursAgo, 2, BuildingResources::ElixirCollector, false},
  };
  for (const Case& c : cases) {
    tables->staticData.resourcesBuildingStaticData.resourcesData.clear();
    // Only the ElixirCollector table exists in this test, which is what makes the GoldCollector
    // case fail its lookup.
    Table(BuildingResources::ElixirCollector, 1000, c.rate);
    auto collector = Collector(c.date, c.level);
    if (!c.withContent) collector.resourcesContent.reset();
    // A new capture per case, opened after the setup, so the count below covers this one call.
    engine::ConsoleCapture console;
    record->RecordNewLastCollectedDateForCollectorBuilding(200, collector, c.kind);
    // Without content there is no date to compare, and reading it would dereference null. That
    // case is judged by its error alone.
    if (c.withContent) {
      EXPECT_EQ(collector.resourcesContent->lastCollectDate, c.date) << c.what;
    }
    EXPECT_EQ(console.Count(engine::LogType::Error), 1u) << c.what;
  }
}

TEST_F(WarFinishRecordTest, TheAuthoredStarValueLoadsAndCounts) {
  engine::Paths::SetDataPath(std::filesystem::path(STOCKADE_SOURCE_DIR) / "data");
  // Registered before the load, so that the asset's type is known when its file is read.
  WarZone::RegisterBattleAssetTypes();
  auto* value = engine::Resources::Load<DataSystem::IntegerData>(WarZone::WarFinishCollectedDataPath);
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->GetName(), "WarFinishCollectedData");
  // Setting 5 first makes the sum independent of the number stored in the asset file.
  value->Set(5);
  value->Increase(3);
  EXPECT_EQ(value->Get(), 8);
}

}  // namespace
