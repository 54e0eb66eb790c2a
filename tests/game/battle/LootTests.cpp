// The battle's loot: kill elixir rounded on the running total, the shares a
// hall hit shows (truncated, only shown), the loot written at the hall's
// fall, the finish view's texts and sounds for each ending, and the record's
// intake into the balances within the free room.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "BattleFlowFixture.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/flow/WarManagement.h"
#include "game/battle/loot/UIWarZoneCurrencyManager.h"
#include "game/battle/opponent/FakeData.h"
#include "game/data/dynamic/CurrencyDataProvider.h"

namespace {

using WarZone::WarGameState;

// Adds the loot display to the battle fixture. The loot manager and the finish views share the
// fixture's holder, which is how the amounts written at the hall's fall reach the texts of the
// finish view.
class LootTest : public BattleFlowFixture {
 protected:
  void SetUp() override {
    BattleFlowFixture::SetUp();
    auto* go = engine::ui::CreateUIObject("loot");
    loot = go->AddComponent<WarZone::UIWarZoneCurrencyManager>();
    loot->Construct(nullptr, &holder);
    loot->userGoldText = MakeText("userGold");
    loot->userElixirText = MakeText("userElixir");
    loot->enemyGoldText = MakeText("enemyGold");
    loot->enemyElixirText = MakeText("enemyElixir");
  }

  engine::ui::Text* MakeText(const std::string& name) {
    return engine::ui::CreateUIObject(name)->AddComponent<engine::ui::Text>();
  }
  // Calls the announcement handler directly, so no generator is needed. The fields of the record
  // other than gold and elixir keep their defaults.
  void Announce(int gold, int elixir) {
    WarZone::FakeData data;
    data.gold = gold;
    data.elixir = elixir;
    loot->OnGeneratedFakeDataHandler(data);
  }
  // The finish view as the scene has it, listening to the battle state.
  WarZone::WarManagement* MakeFinish() {
    // Every call makes one more view on the same finish object, so a single state change reaches
    // all the views made so far.
    auto* management = engine::ui::CreateUIObject("finish")->AddComponent<WarZone::WarManagement>();
    management->Construct(loader, &finish, &holder, &audio);
    management->earningGoldText = MakeText("earnedGold");
    management->earningElixirText = MakeText("earnedElixir");
    return management;
  }
  // The opponent's hall as the halls report it: the loot first, then the state.
  void OpponentHallFalls() {
    // The order matters: the finish view fills its texts during the state change, so a purse
    // written afterwards would be missing from them.
    loot->ProcessTownHallAttack(1, true);
    finish.SetGameState(WarGameState::Victory);
  }
  // The four numbers shown, once the count-ups have ended.
  std::vector<std::string> Shown() {
    // Half a second outlasts the count-ups, so the texts hold their end values. The order is won
    // gold, opponent's gold, won elixir, opponent's elixir, so index 2 is the won elixir.
    StepFor(0.5);
    return {loot->userGoldText->text, loot->enemyGoldText->text, loot->userElixirText->text,
            loot->enemyElixirText->text};
  }

  WarZone::UIWarZoneCurrencyManager* loot = nullptr;
};

TEST_F(LootTest, EachKillAddsAHundredthOfTheOpponentsElixirRoundingTheRunningTotal) {
  struct Case {
    int elixir;
    std::vector<int> totals;
  };
  // The running total is rounded after each kill, with halves going to the even number. At 250 a
  // kill adds 2.5: 2.5 gives 2, 4.5 gives 4, 6.5 gives 6. At 350 it adds 3.5: 3.5 gives 4, 7.5
  // gives 8, 11.5 gives 12. An elixir of 99 yields nothing, although a hundredth of it is nearly
  // 1.
  const std::vector<Case> cases = {{250, {2, 4, 6}}, {350, {4, 8, 12}}, {100, {1, 2, 3}}, {99, {0, 0, 0}}};
  for (const Case& c : cases) {
    // A new manager for each case starts the total at zero. The one from SetUp, or from the case
    // before, would carry its kills over.
    loot = engine::ui::CreateUIObject("loot")->AddComponent<WarZone::UIWarZoneCurrencyManager>();
    loot->Construct(nullptr, &holder);
    loot->userElixirText = MakeText("userElixir");
    Announce(1000, c.elixir);
    std::vector<int> totals;
    for (size_t i = 0; i < c.totals.size(); ++i) {
      loot->OnEnemySoldierKilled();
      totals.push_back(loot->CurrentData().userElixirFromTakenSoldier);
    }
    EXPECT_EQ(totals, c.totals) << "opponent elixir " << c.elixir;
    StepFor(0.5);
    // With a total of 0 the text is expected to stay empty instead of showing a zero.
    EXPECT_EQ(loot->userElixirText->text, c.totals.back() ? std::to_string(c.totals.back()) : "")
        << "opponent elixir " << c.elixir;
    EXPECT_EQ(holder.StolenElixir, 0) << "a kill is only shown";
  }
}

TEST_F(LootTest, AHallHitShowsTheTruncatedSharesAndWritesNothing) {
  struct Case {
    float ratio;
    std::vector<std::string> shown;  // won gold, opponent's gold, won elixir, opponent's elixir
  };
  // Both sides are truncated on their own, so they need not add up to the purse: at 0.29999 the
  // opponent keeps 700.01 gold, shown as 700, next to the 299 won. Ratios above 1 and NaN count as
  // the whole purse.
  const std::vector<Case> cases = {
      {1 - 700.0f / 1000.0f, {"300", "700", "150", "350"}},  // 70 % of the hall left
      {0.29999f, {"299", "700", "149", "350"}},              // 299.99 gold shows 299
      {1.5f, {"1000", "0", "500", "0"}},                     // bad hall data stays inside the purse
      {std::nanf(""), {"1000", "0", "500", "0"}},
  };
  Announce(1000, 500);
  EXPECT_EQ(loot->enemyGoldText->text, "1000");
  EXPECT_EQ(loot->enemyElixirText->text, "500");
  for (const Case& c : cases) {
    // The ratio is the share of the hall destroyed so far, so a later hit replaces the earlier
    // share and does not add to it. The false says that the hall still stands.
    loot->ProcessTownHallAttack(c.ratio, false);
    EXPECT_EQ(Shown(), c.shown) << "ratio " << c.ratio;
    EXPECT_EQ(holder.StolenGold, 0);
    EXPECT_EQ(holder.StolenElixir, 0);
  }
}

TEST_F(LootTest, TheFallWritesTheWholePurseAndTheKillElixirBeforeTheVictoryIsShown) {
  MakeFinish();
  auto* shownAtFinish = MakeFinish();
  std::vector<std::string> hooks;
  // The returned handles are held in locals to the end of the test, so the hooks are still
  // connected when the state changes.
  auto onFinish = shownAtFinish->onFinish.Add([&] { hooks.push_back("finish"); });
  auto onVictory = shownAtFinish->onVictory.Add([&] { hooks.push_back("victory"); });
  auto onDefeat = shownAtFinish->onDefeat.Add([&] { hooks.push_back("defeat"); });
  Announce(1000, 500);
  loot->ProcessTownHallAttack(0.3f, false);
  loot->OnEnemySoldierKilled();
  loot->OnEnemySoldierKilled();
  OpponentHallFalls();

  // The fall writes the full purse whatever share was shown before, here 0.3. Two kills add 5 each
  // on top, so the elixir is 500 + 10 = 510.
  EXPECT_EQ(holder.StolenGold, 1000);
  EXPECT_EQ(holder.StolenElixir, 510);
  EXPECT_EQ(finish.GameState(), WarGameState::Victory);
  EXPECT_EQ(shownAtFinish->earningGoldText->text, "1000");
  EXPECT_EQ(shownAtFinish->earningElixirText->text, "510");
  EXPECT_EQ(hooks, (std::vector<std::string>{"finish", "victory"}));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"1000", "0", "510", "0"}));
  EXPECT_EQ(PlayedSounds(), std::vector<engine::audio::Guid>(2, kVictory)) << "one per finish view";

  // A kill after the fall is shown, not written; the player's hall falling
  // late (an arrow in flight) changes nothing.
  loot->OnEnemySoldierKilled();
  loot->ProcessTownHallAttack(1, true);
  finish.SetGameState(WarGameState::Defeat);
  // Three kills now stand on the display, 500 + 15, while the record keeps 510. A second fall must
  // not write again, and a defeat must not replace the victory.
  EXPECT_EQ(Shown()[2], "515");
  EXPECT_EQ(holder.StolenGold, 1000);
  EXPECT_EQ(holder.StolenElixir, 510);
  EXPECT_EQ(finish.GameState(), WarGameState::Victory);
  EXPECT_EQ(hooks.size(), 2u);
  EXPECT_EQ(PlayedSounds().size(), 2u);
}

TEST_F(LootTest, ADefeatShowsNothingWonAndALaterFallStillWinsWithTheLoot) {
  auto* management = MakeFinish();
  std::vector<std::string> hooks;
  auto onVictory = management->onVictory.Add([&] { hooks.push_back("victory"); });
  auto onDefeat = management->onDefeat.Add([&] { hooks.push_back("defeat"); });
  Announce(1000, 500);
  loot->ProcessTownHallAttack(0.5f, false);
  finish.SetGameState(WarGameState::Defeat);
  // Half the purse was on display, but a hit writes nothing to the record, so the defeat view
  // shows zeros.
  EXPECT_EQ(management->earningGoldText->text, "0");
  EXPECT_EQ(management->earningElixirText->text, "0");
  EXPECT_EQ(PlayedSounds(), std::vector<engine::audio::Guid>{kLose});

  // The fight goes on behind the finish view.
  loot->OnEnemySoldierKilled();
  // A victory may follow a defeat, though not the other way round. The view then refreshes its
  // texts, with 500 + 5 elixir, and plays a second sound.
  OpponentHallFalls();
  EXPECT_EQ(management->earningGoldText->text, "1000");
  EXPECT_EQ(management->earningElixirText->text, "505");
  EXPECT_EQ(hooks, (std::vector<std::string>{"defeat", "victory"}));
  EXPECT_EQ(PlayedSounds(), (std::vector<engine::audio::Guid>{kLose, kVictory}));
}

TEST_F(LootTest, AFinishHookThatThrowsIsReportedAndTheFinishStillSounds) {
  auto* management = MakeFinish();
  // The exception must stay inside the hook call: it becomes one console error, and the sound and
  // the texts still follow.
  auto onDefeat = management->onDefeat.Add([] { throw std::runtime_error("no defeat view"); });
  engine::ConsoleCapture console;
  finish.SetGameState(WarGameState::Defeat);
  EXPECT_EQ(console.Count(engine::LogType::Error), 1u);
  EXPECT_TRUE(console.Contains(engine::LogType::Error, "no defeat view"));
  EXPECT_EQ(PlayedSounds(), std::vector<engine::audio::Guid>{kLose});
  EXPECT_EQ(management->earningGoldText->text, "0");
}

TEST_F(LootTest, AKillDuringAHallCountUpStillEndsAtTheCurrentTotal) {
  Announce(1000, 500);
  loot->ProcessTownHallAttack(0.5f, false);
  // Stops inside the count-up towards 250, so the kill changes the target while the number is
  // still moving. The end must be 255.
  StepFor(0.1);
  loot->OnEnemySoldierKilled();
  EXPECT_EQ(Shown()[2], "255");
  loot->ProcessTownHallAttack(0.75f, false);
  // Won elixir is 375 from the hall plus 5 from the kill. The opponent's side drops by the hall
  // share alone, 500 - 375 = 125, so kill elixir is not taken from it.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"750", "250", "380", "125"}));
}

// The one intake that the village and a quit share.
TEST_F(LootTest, TheRecordGoesIntoTheBalancesWithinTheFreeRoomAndIsReset) {
  struct Case {
    int gold, goldCapacity, stolenGold;
    int elixir, elixirCapacity, stolenElixir;
    int goldAfter, elixirAfter, goldDropped, elixirDropped;
  };
  // Room is capacity minus balance and does not go below zero. With 900 of 1000 elixir and 510
  // stolen, 100 goes in and 410 is dropped. A balance of 1200 over a capacity of 1000 stays at
  // 1200 and is not cut down.
  const std::vector<Case> cases = {
      {500, 2000, 1000, 500, 2000, 510, 1500, 1010, 0, 0},
      {500, 1000, 1000, 900, 1000, 510, 1000, 1000, 500, 410},
      {1000, 1000, 300, 1200, 1000, 10, 1000, 1200, 300, 10},  // full, or over the capacity
      {100, 1000, 0, 100, 1000, 0, 100, 100, 0, 0},
  };
  auto* provider = engine::AssetDatabase::Current().Create<Global::Data::CurrencyDataProvider>("currency");
  int writes = 0;
  auto saved = provider->OnDataUpdated().Add([&] { ++writes; });
  for (const Case& c : cases) {
    auto& data = provider->CurrencyData();
    data.gold = c.gold;
    data.goldCapacity = c.goldCapacity;
    data.elixir = c.elixir;
    data.elixirCapacity = c.elixirCapacity;
    holder.StolenGold = c.stolenGold;
    holder.StolenElixir = c.stolenElixir;
    writes = 0;
    const Global::Data::StolenCurrencyIntake intake = holder.TakeInto(*provider);
    EXPECT_EQ(data.gold, c.goldAfter) << c.stolenGold;
    EXPECT_EQ(data.elixir, c.elixirAfter) << c.stolenElixir;
    EXPECT_EQ(intake.goldDropped, c.goldDropped);
    EXPECT_EQ(intake.elixirDropped, c.elixirDropped);
    EXPECT_EQ(intake.goldTaken, c.goldAfter - c.gold);
    // The two comparisons add up to 0, 1 or 2 expected saves, so a balance that did not change
    // must not trigger one.
    EXPECT_EQ(writes, (c.goldAfter != c.gold) + (c.elixirAfter != c.elixir)) << "each change is saved";
    // The record is cleared even when part of it was dropped, so the remainder cannot be taken in
    // again later.
    EXPECT_EQ(holder.StolenGold, 0);
    EXPECT_EQ(holder.StolenElixir, 0);
  }
}

}  // namespace
