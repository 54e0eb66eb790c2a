// Both sides' charges on a hand-stepped clock: the period, a second start
// signal restarting rather than doubling, the order of the count's
// callbacks, the opponent's producers and what the end of a battle stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "BattleFlowFixture.h"
#include "engine/core/Console.h"
#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/battle/charges/EnemyWarZoneResourceProduction.h"
#include "game/battle/charges/UserWarZoneResourceProduction.h"
#include "game/battle/charges/WarZoneEnemyController.h"
#include "game/battle/opponent/FakeData.h"
#include "game/core/events/GenericEventHandler.h"

namespace {

using WarZone::FakeData;
using WarZone::FakeDataSoldier;
using WarZone::WarGameState;

// Adds to the battle fixture a fill image for the player's producers and a log of the kinds that
// the opponent asks to spawn. Time passes only through StepFor, and charging begins with
// PublishStart, so the tests can place charges at exact seconds.
class ChargeTest : public BattleFlowFixture {
 protected:
  void SetUp() override {
    BattleFlowFixture::SetUp();
    fill = engine::GameObject::Create("fill")->AddComponent<engine::ui::Image>();
    spawnRequests = hub.OnSpawnEnemySoldier().Add([this](const FakeDataSoldier& s) { spawned.push_back(s.type); });
  }

  // An enemy controller on its own object, injected and given the opponent.
  WarZone::WarZoneEnemyController* MakeEnemy(const std::vector<FakeDataSoldier>& soldiersOfOpponent,
                                             WarZone::WarZoneFinishController* state = nullptr) {
    auto* enemy = engine::GameObject::Create("enemy")->AddComponent<WarZone::WarZoneEnemyController>();
    // Without a state of its own, the controller watches the fixture's shared finish controller.
    enemy->Construct(container, &hub, state ? state : &finish, nullptr);
    FakeData data;
    data.soldiers = soldiersOfOpponent;
    // This only hands over the opponent; the producers are made when the start signal arrives.
    enemy->OnGeneratedNewFakeData(data);
    return enemy;
  }

  engine::ui::Image* fill = nullptr;
  engine::Subscription spawnRequests;
  std::vector<BarracksSoldier> spawned;
};

TEST_F(ChargeTest, APlayersProducerChargesOncePerPeriodHoweverManyStartSignalsCome) {
  struct Case {
    int signals;                                 // one frame apart
    std::vector<std::pair<double, int>> counts;  // seconds after the first signal, charges
  };
  // The period is 3 s. A second signal at 0.05 s restarts it, so the charges fall at 3.05, 6.05
  // and 9.05 s and the final count is still 3. Two timers running side by side would count about
  // twice as many.
  const std::vector<Case> cases = {
      {1, {{2.9, 0}, {3.0, 1}, {5.9, 1}, {6.0, 2}, {9.0, 3}}},
      {2, {{2.9, 0}, {3.05, 1}, {9.05, 3}}},
  };
  for (const Case& c : cases) {
    WarZone::UserWarZoneResourceProduction production(fill, 3);
    production.Subscribe();
    production.Subscribe();  // listens once all the same
    PublishStart();
    // Seconds since the first signal, so the absolute times in the table can be turned into steps:
    // after a signal at 0.05, reading at 2.9 means stepping 2.85.
    double elapsed = 0;
    for (int i = 1; i < c.signals; ++i) {
      StepFor(0.05);
      elapsed += 0.05;
      PublishStart();
    }
    for (auto [at, charges] : c.counts) {
      StepFor(at - elapsed);
      elapsed = at;
      EXPECT_EQ(production.ProduceAmount(), charges) << c.signals << " signals, at " << at << " s";
    }
    production.UnSubscribe();
    // A whole period more, enough for a timer left running to add a charge.
    StepFor(3);
    EXPECT_EQ(production.ProduceAmount(), c.counts.back().second) << "charging after UnSubscribe";
  }
}

TEST_F(ChargeTest, TheFillDrainsOverEachPeriodAndRefillsAtEveryCharge) {
  WarZone::UserWarZoneResourceProduction production(fill, 4);
  production.Subscribe();
  // Emptied first, so that a start which wrongly began charging would show as a refill.
  fill->setFillAmount(0);
  PublishStart(true);  // the timer's start: nothing charges
  StepFor(1);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.0f);
  PublishStart();
  EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
  StepFor(2);
  // The fill runs linearly from 1 down to 0.01, not to 0. Halfway through the 4 s period that is 1
  // - 0.99 x 0.5 = 0.505; the tolerance leaves room for the frame grid.
  EXPECT_NEAR(fill->fillAmount(), 0.505f, 0.02f);
  StepFor(2);  // the charge: full again
  EXPECT_EQ(production.ProduceAmount(), 1);
  EXPECT_NEAR(fill->fillAmount(), 1.0f, 0.02f);
  StepFor(3.9);
  // 3.9 s of 4 is 0.975 of the period: 1 - 0.99 x 0.975 is about 0.035.
  EXPECT_NEAR(fill->fillAmount(), 0.035f, 0.02f);
}

TEST_F(ChargeTest, TheCountsCallbacksComeInTheirOrderAndTheirHandlersReadTheRightCount) {
  std::vector<std::string> calls;
  // Logs the value passed to a callback next to the count read inside it. The two differ for
  // produced and spend, which run before the count changes, and agree for update, which runs
  // after. A handler that needs the old count must therefore use one of the first two.
  auto record = [&](WarZone::WarZoneResourceProduction& p) {
    p.OnResourceSpend = [&calls, &p](int v) {
      calls.push_back("spend " + std::to_string(v) + " from " + std::to_string(p.ProduceAmount()));
    };
    p.OnResourceProduced = [&calls, &p](int v) {
      calls.push_back("produced " + std::to_string(v) + " from " + std::to_string(p.ProduceAmount()));
    };
    p.OnProductionUpdate = [&calls, &p](int v) {
      calls.push_back("update " + std::to_string(v) + " at " + std::to_string(p.ProduceAmount()));
    };
  };

  WarZone::UserWarZoneResourceProduction player(fill, 3);
  record(player);
  player.SetProduceAmount(1);
  EXPECT_TRUE(player.TrySoldierSpawn());
  // At zero the call returns false and leaves no trace in the log: no callback runs and the count
  // cannot go negative.
  EXPECT_FALSE(player.TrySoldierSpawn());
  EXPECT_EQ(calls, (std::vector<std::string>{"produced 1 from 0", "update 1 at 1", "spend 0 from 1", "update 0 at 0"}));

  calls.clear();
  // Kind, interval in seconds, level, and soldiers per spawn, in that order.
  FakeDataSoldier soldier{BarracksSoldier::Archer, 2.0f, 3, 2};
  auto spawnLog = hub.OnSpawnEnemySoldier().Add([&](const FakeDataSoldier& s) {
    calls.push_back("spawn " + std::to_string(s.spawnCount) + " at level " + std::to_string(s.level));
  });
  WarZone::EnemyWarZoneResourceProduction opponent(Type(BarracksSoldier::Archer), &hub, soldier);
  record(opponent);
  // Started directly, without the start event that the controller would wait for.
  opponent.StartTimer();
  StepFor(2);
  // The opponent spends its charge in the same tick that produced it, and asks for the spawn last.
  // A handler of the spawn request thus finds the count already back at 0.
  EXPECT_EQ(calls, (std::vector<std::string>{"produced 1 from 0", "update 1 at 1", "spend 0 from 1", "update 0 at 0",
                                             "spawn 2 at level 3"}));
  EXPECT_EQ(opponent.ProduceAmount(), 0);
}

TEST_F(ChargeTest, EveryStartRebuildsTheOpponentsProducersWithOneIntervalEach) {
  auto* enemy = MakeEnemy({{BarracksSoldier::Barbarian, 2.0f, 1, 1}, {BarracksSoldier::Archer, 3.0f, 1, 1}});
  EXPECT_TRUE(enemy->Productions().empty()) << "nothing before the first start";
  PublishStart(true);
  // The timer's start signal builds no producers; only the battle's start does.
  EXPECT_TRUE(enemy->Productions().empty());
  PublishStart();
  StepFor(0.05);
  PublishStart();  // the second signal, a frame later
  ASSERT_EQ(enemy->Productions().size(), 2u);
  // Reaches just past 6 s after the second start. If the first start's producers had survived, the
  // counts would be 6 and 4 instead of 3 and 2.
  StepFor(6.05);
  // Barbarian at 2, 4, 6 s; Archer at 3, 6 s after the second start.
  const auto count = [&](BarracksSoldier kind) { return std::count(spawned.begin(), spawned.end(), kind); };
  EXPECT_EQ(count(BarracksSoldier::Barbarian), 3);
  EXPECT_EQ(count(BarracksSoldier::Archer), 2);
}

TEST_F(ChargeTest, AnOpponentKindWithoutTypeDataIsLeftOutAndTheRestStillStart) {
  engine::ConsoleCapture console;
  auto* enemy = MakeEnemy({{BarracksSoldier::Witch, 2.0f, 1, 1}, {BarracksSoldier::Barbarian, 2.0f, 1, 1}});
  int started = 0;
  // A listener after the controller on the same signal still hears it.
  Events::GenericEventHandler<Events::PrepareWarStatusEvent> later([&](Events::PrepareWarStatusEvent&) { ++started; });
  PublishStart();
  EXPECT_EQ(started, 1);
  // The kind without data keeps its place as a null entry, so indexes still match the opponent's
  // soldier list. Code that walks Productions() has to check for null.
  ASSERT_EQ(enemy->Productions().size(), 2u);
  EXPECT_EQ(enemy->Productions()[0], nullptr);
  EXPECT_EQ(console.Count(engine::LogType::Error), 1u);
  EXPECT_TRUE(console.Contains(engine::LogType::Error, "Witch"));
  StepFor(2);
  EXPECT_EQ(spawned, std::vector<BarracksSoldier>{BarracksSoldier::Barbarian});
}

TEST_F(ChargeTest, AnOpponentWithoutSoldiersNeverSpawns) {
  auto* enemy = MakeEnemy({});
  PublishStart();
  // Long enough for several of the 2 s and 3 s intervals used in the other tests.
  StepFor(10);
  EXPECT_TRUE(enemy->Productions().empty());
  EXPECT_TRUE(spawned.empty());
}

// Only Victory ends the charging; after a defeat both sides go on.
TEST_F(ChargeTest, VictoryStopsBothSidesAndDefeatNeither) {
  struct Case {
    WarGameState end;
    bool charging;
  };
  for (const Case& c : {Case{WarGameState::Victory, false}, Case{WarGameState::Defeat, true}}) {
    // A fresh state per case, so the Victory of the first case cannot reach the second.
    WarZone::WarZoneFinishController state;
    spawned.clear();
    auto* enemy = MakeEnemy({{BarracksSoldier::Barbarian, 2.0f, 1, 1}}, &state);
    WarZone::UserWarZoneResourceProduction player(fill, 2);
    player.Subscribe();
    // The player's producer does not watch the state itself; its owner has to unsubscribe it. The
    // enemy controller was given the state and stops on its own.
    auto stop = state.AddOnGameStateChangedAction([&](WarGameState s) {
      if (s == WarGameState::Victory) player.UnSubscribe();  // as the deploy button does
    });
    PublishStart();
    StepFor(2);
    ASSERT_EQ(player.ProduceAmount(), 1);
    ASSERT_EQ(spawned.size(), 1u);
    state.SetGameState(c.end);
    // Two more periods of 2 s: from 1 to 3 for a side that goes on, still 1 for one that stopped.
    StepFor(4);
    EXPECT_EQ(player.ProduceAmount(), c.charging ? 3 : 1) << engine::EnumName(c.end);
    EXPECT_EQ(spawned.size(), c.charging ? 3u : 1u) << engine::EnumName(c.end);
    // Destroyed at once, because the controller was given a pointer to the local state, which ends
    // with this pass, and it would otherwise answer the next case's start too.
    engine::GameObject::DestroyImmediate(enemy->gameObject());
  }
}

}  // namespace
