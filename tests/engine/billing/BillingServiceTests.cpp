/*
 * Drives the store through initialising, buying and confirming, with the answers arriving on a
 * later app.Step. The fixture writes a small product list to a temporary folder, points the
 * service of the running Application at it, and turns the two events into short strings in inits
 * and states that the tests compare. Restart replaces the Application but keeps the folder, so an
 * unconfirmed purchase has to come back through the transactions file. Products can be looked up
 * once the store has initialised, which is why the tests call InitializeStore and app.Step before
 * BuyProduct.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/billing/BillingService.h"
#include "tests/support/SteppedAppTest.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace engine;
using namespace engine::billing;

// gems has no active field and counts as active; old says false and must not be offered.
constexpr const char* kProducts = R"({"products": [
  {"id": "gems", "platformId": "p.gems", "price": 4.99, "currencyCode": "USD",
   "payouts": [{"variant": "GM", "quantity": 99.9}, {"variant": "GD", "quantity": 5000}]},
  {"id": "old", "price": 1, "currencyCode": "EUR", "active": false, "payouts": []}
]})";

class BillingTest : public SteppedAppTest {
 protected:
  TempFolder folder;
  std::vector<std::string> inits;   // "ok N" or the error
  std::vector<std::string> states;  // "id product state error", one per transaction
  Subscription initSub, stateSub;

  BillingTest() {
    WriteTextFile(folder.path() / "products.json", kProducts);
    Attach();
  }
  BillingService& store() { return BillingService::Current(); }
  // The service of the running Application, with the test's files.
  void Attach() {
    store().SetProductsFile(folder.path() / "products.json");
    // Nothing here makes the save folder, so the service has to create it to keep a purchase.
    store().SetTransactionsFile(folder.path() / "save" / "tx.json");
    initSub = store().OnInitializeStoreComplete().Add([this](const InitializeStoreResult& r, const BillingError* e) {
      inits.push_back(e ? e->description : "ok " + std::to_string(r.products.size()));
    });
    stateSub = store().OnTransactionStateChange().Add([this](const TransactionStateResult& r) {
      for (const Transaction& t : r.transactions) {
        const char* s = t.state == TransactionState::Purchased ? "purchased"
                        : t.state == TransactionState::Failed  ? "failed"
                                                               : "purchasing";
        states.push_back(t.productId + " " + s + (t.product ? "" : " (no product)") +
                         (t.error.empty() ? "" : " " + t.error));
        lastId = t.id;
      }
    });
  }
  // The subscriptions are dropped while their service still exists. The new Application brings a
  // service that knows neither the files nor the handlers, hence Attach; inits and states carry
  // on.
  void Restart() {
    initSub.Reset();
    stateSub.Reset();
    StartApplication();
    Attach();
  }
  std::string lastId;
};

TEST_F(BillingTest, InitialisationCompletesOnTheNextFrameWithTheActiveProducts) {
  store().InitializeStore();
  EXPECT_TRUE(inits.empty());
  EXPECT_EQ(store().GetProductById("gems"), nullptr);  // nothing before the store is up
  app.Step();
  ASSERT_EQ(inits, std::vector<std::string>{"ok 1"});  // the inactive one is left out
  const Product* gems = store().GetProductById("gems");
  ASSERT_NE(gems, nullptr);
  EXPECT_EQ(gems->platformId, "p.gems");
  EXPECT_DOUBLE_EQ(gems->price.value, 4.99);
  EXPECT_EQ(gems->price.currencyCode, "USD");
  ASSERT_EQ(gems->payouts.size(), 2u);
  EXPECT_EQ(gems->payouts[0].variant, "GM");
  EXPECT_DOUBLE_EQ(gems->payouts[0].quantity, 99.9);
  EXPECT_EQ(store().GetProductById("old"), nullptr);  // inactive
  EXPECT_EQ(store().GetProductById("nope"), nullptr);
  EXPECT_FALSE(store().IsProductPurchased(*gems));
}

TEST_F(BillingTest, InitialisationErrors) {
  store().SetInitializeErrorForTests("offline");
  store().InitializeStore();
  app.Step();
  // With the forced error cleared, the second failure has to come from the missing file.
  store().SetInitializeErrorForTests(std::nullopt);
  std::filesystem::remove(folder.path() / "products.json");
  store().InitializeStore();
  app.Step();
  ASSERT_EQ(inits.size(), 2u);
  EXPECT_EQ(inits[0], "offline");
  EXPECT_NE(inits[1].find("could not be read"), std::string::npos) << inits[1];
  EXPECT_FALSE(store().IsInitialized());
}

TEST_F(BillingTest, PurchaseCompletesNextFrameAndStaysUntilConfirmedAcrossRestarts) {
  store().InitializeStore();
  app.Step();
  store().BuyProduct(*store().GetProductById("gems"));
  EXPECT_TRUE(states.empty());
  app.Step();
  ASSERT_EQ(states, std::vector<std::string>{"gems purchased"});
  const std::string id = lastId;
  EXPECT_EQ(store().PendingTransactionIds(), std::vector<std::string>{id});

  // Not confirmed: every initialisation, in this run or the next, reports it.
  states.clear();
  store().InitializeStore();
  app.Step();
  EXPECT_EQ(states, std::vector<std::string>{"gems purchased"});
  Restart();
  store().InitializeStore();
  app.Step();
  // One report from the second initialisation of the first run and one from after the restart,
  // since Restart doesn't clear states.
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(lastId, id);

  store().ConfirmPendingPurchase(id);
  // An id that isn't pending is ignored.
  store().ConfirmPendingPurchase("unknown");
  Restart();
  states.clear();
  store().InitializeStore();
  app.Step();
  EXPECT_TRUE(states.empty());
  EXPECT_TRUE(store().PendingTransactionIds().empty());

  // A new purchase gets a new id.
  store().BuyProduct(*store().GetProductById("gems"));
  app.Step();
  // Nothing was pending when this id was made, so the pending list alone can't have kept it apart
  // from the old one.
  EXPECT_NE(lastId, id);
}

TEST_F(BillingTest, AFailedPurchaseIsReportedAndNotKept) {
  store().InitializeStore();
  app.Step();
  store().SetPurchaseFailureForTests("declined");
  store().BuyProduct(*store().GetProductById("gems"));
  app.Step();
  store().SetPurchaseFailureForTests(std::nullopt);
  store().BuyProduct(*store().GetProductById("gems"));
  app.Step();
  EXPECT_EQ(states, (std::vector<std::string>{"gems failed declined", "gems purchased"}));
  // The declined purchase was reported but leaves no pending entry, so the one id belongs to the
  // second attempt.
  EXPECT_EQ(store().PendingTransactionIds().size(), 1u);
}

TEST_F(BillingTest, ARequestMadeInsideAFrameWaitsForTheNextOne) {
  store().InitializeStore();
  app.Step();
  // Bought from a handler: reported one frame later, not in the same pass.
  Subscription buyAgain = store().OnTransactionStateChange().Add([this](const TransactionStateResult&) {
    // Relies on the fixture's handler, subscribed earlier, having added its string first. After
    // the first report the size is 1 and this buys again; after the second it is 2, which ends the
    // chain.
    if (states.size() == 1) store().BuyProduct(*store().GetProductById("gems"));
  });
  store().BuyProduct(*store().GetProductById("gems"));
  app.Step();
  EXPECT_EQ(states.size(), 1u);
  app.Step();
  EXPECT_EQ(states.size(), 2u);
}

}  // namespace
