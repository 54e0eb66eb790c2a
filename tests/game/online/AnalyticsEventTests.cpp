// The analytics senders: each event's name from its fixed texts and
// arguments, its value or fields, and the progression event of a level.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/analytics/AnalyticsService.h"
#include "game/online/analytics/AnalyticsManager.h"
#include "tests/support/SteppedAppTest.h"

namespace {

using engine::analytics::AnalyticsService;
using engine::analytics::DesignEvent;
using engine::analytics::ProgressionEvent;
using engine::analytics::ProgressionStatus;
using Sender = AnalyticsManager::AnalyticsManager;

// The service is asked for anew on each call, so no test keeps a reference of its own between
// calls.
class AnalyticsEventTest : public SteppedAppTest {
 protected:
  AnalyticsService& service() { return AnalyticsService::Current(); }
};

TEST_F(AnalyticsEventTest, EachSenderNamesItsDesignEvent) {
  struct Case {
    std::function<void()> send;
    DesignEvent expected;
  };
  // The inputs cover what could be tidied away by mistake. Names are joined unchanged: an empty
  // menu name leaves "menu_click_" with its trailing underscore, and "Shop " keeps its blank.
  // SendEnergyFail(4) puts its number in the name and sends no value, while SendBattleWon(12)
  // sends 12.0f. SendBattleLost(0) must send 0.0f, which is not the same as having no value.
  const std::vector<Case> cases{
      {[] { Sender::SendShopEvent("gems_small", "buy"); }, {"shop_buy_gems_small", std::nullopt}},
      {[] { Sender::SendRewardedEvent("chest", "shown"); }, {"rewarded_chest_shown", std::nullopt}},
      {[] { Sender::SendEnergyRefillButtonClick("gem"); }, {"energy_refill_gem_click", std::nullopt}},
      {[] { Sender::SendEnergyFail(4); }, {"level_4_energyfail", std::nullopt}},
      {[] { Sender::SendMenuClick(""); }, {"menu_click_", std::nullopt}},
      {[] { Sender::SendMenuClick("Shop "); }, {"menu_click_Shop ", std::nullopt}},
      {[] { Sender::SendBattleClick("retreat"); }, {"battle_click_retreat", std::nullopt}},
      {[] { Sender::SendBattleWon(12); }, {"battle_won", 12.0f}},
      {[] { Sender::SendBattleLost(0); }, {"battle_lost", 0.0f}},
      {[] { Sender::SendBattleEscaped(-3); }, {"battle_escaped", -3.0f}},
      {[] { Sender::SendSoldierUpgrade("Archer", 2); }, {"soldier_upgrade_Archer", 2.0f}},
      {[] { Sender::SendBuildUpgrade("Cannon", 3); }, {"build_upgrade_Cannon", 3.0f}},
      {[] { Sender::SendTalentUpgrade("speed", 2, 5); },
       {"talent_upgrade_speed", std::nullopt, {{"tier", 2}, {"level", 5}}, false}},
  };
  // Filled in the order of sending, so comparing the two whole lists catches a missing, doubled or
  // reordered event. This relies on the service holding no events when the test starts.
  std::vector<DesignEvent> expected;
  for (const Case& c : cases) {
    c.send();
    expected.push_back(c.expected);
  }
  // Every event kept, in order, and none of them a progression.
  EXPECT_EQ(service().sentEvents(), expected);
  EXPECT_TRUE(service().sentProgressionEvents().empty());
}

// The level goes into the name without a range check, so -1 gives "level_-1_play". The last check
// keeps a level start from also being counted as a design event.
TEST_F(AnalyticsEventTest, ALevelPlayIsAProgressionStart) {
  Sender::SendLevelPlay(4);
  Sender::SendLevelPlay(-1);
  EXPECT_EQ(service().sentProgressionEvents(),
            (std::vector<ProgressionEvent>{{ProgressionStatus::Start, "level_4_play"},
                                           {ProgressionStatus::Start, "level_-1_play"}}));
  EXPECT_TRUE(service().sentEvents().empty());
}

}  // namespace
