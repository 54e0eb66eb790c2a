// The currency manager: adding within the free room, spending, the stolen
// loot and the bought storage fills, and its notifications.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/notifications/ConstNotificationMessages.h"
#include "tests/game/village/EconomyFixture.h"

using Global::Data::CurrencyType;
using Notification::ConstNotificationMessages;

namespace {

// Both events write into one log, so a test can check the order between them as well as their
// values: a change of gold from 170 to 200 logs "currencies" and then "Gold 170->200".
class CurrencyManagerTest : public EconomyFixture {
 protected:
  void SetUp() override {
    // The base runs first because it builds the container and resolves the manager whose events
    // are subscribed to here.
    EconomyFixture::SetUp();
    listeners.push_back(manager->OnUpdateCurrencies.Add([this] { calls.push_back("currencies"); }));
    listeners.push_back(manager->OnUpdateCurrency.Add([this](int now, int old, CurrencyType type) {
      calls.push_back(engine::EnumName(type) + " " + std::to_string(old) + "->" + std::to_string(now));
    }));
  }
  std::vector<std::string> calls;
};

// What goes in is the smaller of the amount and the free room. With 170 of 200 and 50 offered, the
// room is 30, so 30 are added and 20 come back as remaining. The result is true when something was
// added, even if not all of it.
TEST_F(CurrencyManagerTest, TryCollectAddsWhatTheFreeRoomTakes) {
  struct Case {
    int balance, capacity, amount;
    bool added;
    int balanceAfter, remaining;
  };
  const Case cases[] = {
      {100, 200, 40, true, 140, 0},   // fits
      {170, 200, 50, true, 200, 20},  // the rest is reported
      {200, 200, 10, false, 200, 0},  // full: nothing, and nothing reported as left over
      {250, 200, 10, false, 250, 0},  // over the capacity: no room either
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.balance);
    SetCurrency(CurrencyType::Gold, c.balance, c.capacity);
    calls.clear();
    // Starting at -1 shows that the call writes the remainder even when it refuses: the full cases
    // expect 0, not an untouched value.
    int remaining = -1;
    EXPECT_EQ(manager->TryCollect(CurrencyType::Gold, c.amount, remaining), c.added);
    EXPECT_EQ(Balance(CurrencyType::Gold), c.balanceAfter);
    EXPECT_EQ(remaining, c.remaining);
    if (c.added)
      EXPECT_EQ(calls, (std::vector<std::string>{
                           "currencies", "Gold " + std::to_string(c.balance) + "->" + std::to_string(c.balanceAfter)}));
    else
      EXPECT_TRUE(calls.empty());
  }
}

TEST_F(CurrencyManagerTest, TryPurchaseSpendsOnlyWhatTheBalanceCovers) {
  SetCurrency(CurrencyType::Elixir, 300, 1000);
  EXPECT_TRUE(manager->TryPurchase(120, CurrencyType::Elixir));
  EXPECT_EQ(Balance(CurrencyType::Elixir), 180);
  EXPECT_EQ(calls, (std::vector<std::string>{"currencies", "Elixir 300->180"}));

  calls.clear();
  // One more than the 180 left, so the purchase is refused as a whole: no partial spending and no
  // event.
  EXPECT_FALSE(manager->TryPurchase(181, CurrencyType::Elixir));
  EXPECT_EQ(Balance(CurrencyType::Elixir), 180);
  EXPECT_TRUE(calls.empty());

  // A price of zero succeeds on an empty balance and still notifies, with equal old and new
  // amounts.
  EXPECT_TRUE(manager->TryPurchase(0, CurrencyType::Gold));
  EXPECT_EQ(calls.back(), "Gold 0->0");
}

TEST_F(CurrencyManagerTest, StolenLootIsTakenInWithinTheRoomAndTheRecordIsReset) {
  SetCurrency(CurrencyType::Gold, 700, 1000);
  SetCurrency(CurrencyType::Elixir, 50, 1000);
  // Only 300 of the 1000 fit above the 700 already there. The other 700 are lost, not kept for
  // later: the warning names them and the record still goes to zero.
  stolen.StolenGold = 1000;
  stolen.StolenElixir = 0;
  // The capture has to exist before the intake, since the warning is written during that call.
  engine::ConsoleCapture console;
  manager->UpdateStolenCurrencies();

  EXPECT_EQ(Balance(CurrencyType::Gold), 1000);
  EXPECT_EQ(Balance(CurrencyType::Elixir), 50);
  EXPECT_EQ(stolen.StolenGold, 0);
  EXPECT_EQ(stolen.StolenElixir, 0);
  EXPECT_EQ(console.Messages(engine::LogType::Warning),
            std::vector<std::string>{"Depo dolu oldugu icin 700 kadar gold toplanamadi"});
  // The zero elixir still notifies, with equal amounts.
  EXPECT_EQ(calls.back(), "Elixir 50->50");

  // A second intake finds nothing left to add.
  manager->UpdateStolenCurrencies();
  EXPECT_EQ(Balance(CurrencyType::Gold), 1000);
}

TEST_F(CurrencyManagerTest, FillStoragesAddsAShareOfTheCapacityAndReportsWhatDoesNotFit) {
  // Half of 1001 is 500.5; the balance takes 500 whole units.
  SetCurrency(CurrencyType::Gold, 0, 1001);
  manager->FillStorages(CurrencyType::Gold, 0.5f);
  EXPECT_EQ(Balance(CurrencyType::Gold), 500);
  EXPECT_EQ(notice->text, "");

  // The share is 0.3 of the capacity, 300, and the room is 100, so 200 are reported. The text
  // calls elixir FOOD.
  SetCurrency(CurrencyType::Elixir, 900, 1000);
  manager->FillStorages(CurrencyType::Elixir, 0.3f);
  EXPECT_EQ(Balance(CurrencyType::Elixir), 1000);
  EXPECT_EQ(notice->text, "Could not be collected 200 FOOD because the storage is full.");

  notice->text.clear();
  manager->FillStorages(CurrencyType::Elixir, 1.0f);  // full: nothing added, nothing shown
  EXPECT_EQ(Balance(CurrencyType::Elixir), 1000);
  EXPECT_EQ(notice->text, "");

  // A full share means the whole capacity of 1100, not the missing part: 100 fit and 1000 are
  // reported.
  SetCurrency(CurrencyType::Gold, 1000, 1100);
  manager->FillStorages(CurrencyType::Gold, 1.0f);
  EXPECT_EQ(notice->text, "Could not be collected 1000 GOLD because the storage is full.");
}

TEST_F(CurrencyManagerTest, FillCurrenciesFillsBothAndNotifiesGoldThenElixir) {
  SetCurrency(CurrencyType::Gold, 10, 100);
  SetCurrency(CurrencyType::Elixir, 20, 200);
  manager->FillCurrencies();
  EXPECT_EQ(Balance(CurrencyType::Gold), 100);
  EXPECT_EQ(Balance(CurrencyType::Elixir), 200);
  // Only the last two entries are compared, as earlier ones may exist. The size check must stop
  // the test first, because size() - 2 would wrap around on a shorter log.
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[calls.size() - 2], "Gold 10->100");
  EXPECT_EQ(calls.back(), "Elixir 20->200");
}

TEST_F(CurrencyManagerTest, ItsSubscriptionToTheCurrencyDataEndsWithIt) {
  // The count is taken relative to the listeners already there, since the fixture's own manager
  // works on the same currency data.
  const size_t listeners = currency->OnDataUpdated().size();
  {
    InVillage::VillageCurrencyManager local;
    local.Construct(data, &stolen, &audio);
    EXPECT_EQ(currency->OnDataUpdated().size(), listeners + 1);
  }
  EXPECT_EQ(currency->OnDataUpdated().size(), listeners);
  currency->AddCurrency(CurrencyType::Gold, 1);  // would reach the freed manager otherwise
}

}  // namespace
