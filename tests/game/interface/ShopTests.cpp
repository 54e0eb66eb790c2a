// The Shop's offers and store packs over the economy fixture: the local store
// reads its products from a temporary file and keeps its transactions beside.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/billing/BillingService.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/data/dynamic/GemDataProvider.h"
#include "game/interface/PurchasableItem.h"
#include "game/interface/ShopPanelManager.h"
#include "game/interface/UIBuyCurrencyButton.h"
#include "game/interface/UIBuyGemButton.h"
#include "game/interface/UITreasurePanelManager.h"
#include "tests/game/village/EconomyFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::billing::BillingService;
using InGameUI::PurchasableItem;

// Each product covers a case: "mixed" pays into two separate records, gems and gold; "gems" has a
// fractional quantity; "nothing" has a variant that is neither of those two and a price with four
// decimals.
constexpr const char* kProducts = R"({"products": [
  {"id": "mixed", "price": 4.99, "currencyCode": "USD",
   "payouts": [{"variant": "GM", "quantity": 100}, {"variant": "GD", "quantity": 5000}]},
  {"id": "gems", "price": 5, "currencyCode": "USD", "payouts": [{"variant": "GM", "quantity": 99.9}]},
  {"id": "nothing", "price": 0.1234, "currencyCode": "USD", "payouts": [{"variant": "XX", "quantity": 1}]}
]})";

class ShopTest : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    gems = engine::AssetDatabase::Current().Create<Global::Data::GemDataProvider>("gems");
    gems->CreateCleanData();  // 500
    data->gemDataProvider = gems;
    // Both store files lie in this test's own folder. BillingService::Current() is shared between
    // tests, so a common transactions file would carry pending purchases from one test into the
    // next.
    folder.Write("products.json", kProducts);
    store().SetProductsFile(folder.path() / "products.json");
    store().SetTransactionsFile(folder.path() / "tx.json");
    // An empty storage of 100,000 takes the 5,000 gold of "mixed" whole; tests about a lack of
    // room set their own balance.
    SetCurrency(CurrencyType::Gold, 0, 100000);
  }
  static BillingService& store() { return BillingService::Current(); }

  // A shop page with one item per product id, injected as the scene does;
  // enabling it starts the store, which answers on the next frame.
  engine::GameObject* MakeShop(const std::vector<std::string>& ids) {
    engine::GameObject* page = container->InstantiatePrefab(
        [&](engine::Transform* parent) {
          engine::GameObject* root = engine::ui::CreateUIObject("page", parent);
          // The page is inactive while it is put together and injected, so the items do not start
          // the store before they have their fields and dependencies.
          root->SetActive(false);
          for (const std::string& id : ids) {
            engine::GameObject* go = engine::ui::CreateUIObject(id, root->transform());
            go->AddComponent<engine::ui::Image>();
            auto* item = go->AddComponent<PurchasableItem>();
            item->productID = id;
            item->canvasGroup = go->AddComponent<engine::ui::CanvasGroup>();
            item->purchaseButton = go->AddComponent<engine::ui::Button>();
            item->priceText = engine::ui::CreateUIObject("price", go->transform())->AddComponent<engine::ui::Text>();
            // Items are appended in the order of the ids, so items[0] belongs to the first id
            // passed.
            items.push_back(item);
          }
          root->AddComponent<InGameUI::ShopPanelManager>();
          return root;
        },
        nullptr);
    // Only now, with injection finished, is the page enabled; the step after it lets the store's
    // answer arrive before the test goes on.
    page->SetActive(true);
    app.Step();
    return page;
  }
  void Click(PurchasableItem* item) { item->purchaseButton->onClick.Invoke(); }
  // The record's write reached its file, as the save reports it.
  void GemsSaved() { gems->OnDataSaved(gems->GetDataJson()); }
  // No file is written here: the callback is called by hand with the current JSON. Having one
  // helper per record lets a test report one write and hold back the other.
  void CurrencySaved() { currency->OnDataSaved(currency->GetDataJson()); }
  // Counts the purchases the store still keeps as unconfirmed. It drops only when a payout is
  // confirmed, not when it is paid.
  size_t Pending() const { return store().PendingTransactionIds().size(); }

  TempFolder folder;
  Global::Data::GemDataProvider* gems = nullptr;
  std::vector<PurchasableItem*> items;
};

}  // namespace

// Trailing zeros are dropped, a fourth decimal is cut (0.1234 becomes 0.123) and thousands get no
// separator. The gem button has its own format, with the sign in front.
TEST(PurchasableItemPrice, ZeroToThreeDecimalsInvariantThenTheCode) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {{4.99, "4.99 USD"}, {5, "5 USD"}, {0.1234, "0.123 USD"}, {1000.5, "1000.5 USD"}, {0, "0 USD"}};
  for (const Case& c : cases) EXPECT_EQ(PurchasableItem::FormatPrice(c.value, "USD"), c.text) << c.value;
  EXPECT_EQ(InGameUI::UIBuyGemButton::FormatPrice(4.99f), "$4.99");
  EXPECT_EQ(InGameUI::UIBuyGemButton::FormatPrice(10.0f), "$10");
}

TEST_F(ShopTest, ItemsShowTheStorePricesAndUnknownProductsAreNotAvailable) {
  MakeShop({"mixed", "gems", "nothing", "unknown"});
  EXPECT_EQ(items[0]->priceText->text, "4.99 USD");
  EXPECT_EQ(items[1]->priceText->text, "5 USD");
  EXPECT_EQ(items[2]->priceText->text, "0.123 USD");
  EXPECT_EQ(items[3]->priceText->text, " ");
  EXPECT_FLOAT_EQ(items[0]->canvasGroup->alpha, 1);
  // The button of an unknown product still responds, but only with a notice; the following step
  // shows that no purchase was begun.
  Click(items[3]);
  EXPECT_EQ(notice->text, "Item not available.");
  app.Step();
  EXPECT_EQ(Pending(), 0u);
}

// The storage has room for 2,000 of the 5,000 gold, so it fills to 10,000 and the notice names the
// other 3,000. Partial room is enough for the purchase to go ahead, and the gems are paid in full.
TEST_F(ShopTest, APackPaysItsPayoutsAndNamesTheGoldThatDidNotFit) {
  SetCurrency(CurrencyType::Gold, 8000, 10000);  // 2,000 room
  MakeShop({"mixed", "gems"});
  Click(items[0]);
  EXPECT_EQ(gems->GetGem(), 500);  // completes on the next frame
  app.Step();
  EXPECT_EQ(gems->GetGem(), 600);
  EXPECT_EQ(Balance(CurrencyType::Gold), 10000);
  EXPECT_EQ(notice->text, "Could not be collected 3000 Gold because the storage is full.");

  Click(items[1]);  // 99.9 gems
  app.Step();
  // The fraction is dropped, not rounded: 99.9 pays 99, so 600 becomes 699.
  EXPECT_EQ(gems->GetGem(), 699);
}

// With no room at all the pack is refused before the store is asked, so its gems are not paid
// either and no transaction is left pending.
TEST_F(ShopTest, AGoldPackIsRefusedWhileTheGoldStorageIsFull) {
  SetCurrency(CurrencyType::Gold, 10000, 10000);
  MakeShop({"mixed"});
  Click(items[0]);
  EXPECT_EQ(notice->text, "Capacity full!");
  app.Step();
  EXPECT_EQ(Pending(), 0u);
  EXPECT_EQ(gems->GetGem(), 500);
}

TEST_F(ShopTest, APayoutIsConfirmedOnlyOnceEveryRecordItPaysIsWritten) {
  MakeShop({"mixed"});
  Click(items[0]);
  app.Step();
  // The id is read now because the list is empty after confirmation. at() throws if nothing is
  // pending, where an index would be undefined behaviour.
  const std::string id = store().PendingTransactionIds().at(0);
  // Each record that was paid keeps the transaction's id beside its balance. That is how a payout
  // reported again is recognised, and how the shop knows which writes it is still waiting for.
  EXPECT_TRUE(gems->HoldsTransaction(id));
  EXPECT_TRUE(currency->HoldsTransaction(id));
  GemsSaved();
  EXPECT_EQ(Pending(), 1u);  // the gold is not in its file yet
  CurrencySaved();
  EXPECT_EQ(Pending(), 0u);
  EXPECT_FALSE(gems->HoldsTransaction(id));  // delivered: the ids go
  EXPECT_FALSE(currency->HoldsTransaction(id));
  EXPECT_EQ(gems->GetGem(), 600);
  EXPECT_EQ(Balance(CurrencyType::Gold), 5000);
}

TEST_F(ShopTest, AStopAfterThePayoutsWriteDoesNotPayAgain) {
  MakeShop({"gems"});
  Click(items[0]);
  app.Step();
  // The write reached the file; the game stopped before it heard so.
  const std::string file = gems->GetDataJson();
  // The JSON holds both the 599 gems and the transaction id, so after loading, the repeated report
  // finds the id and pays nothing.
  gems->LoadDataJson(file);  // the next start reads it
  store().InitializeStore();
  app.Step();
  EXPECT_EQ(gems->GetGem(), 599);
  EXPECT_EQ(Pending(), 0u);  // held and written: confirmed at once
}

TEST_F(ShopTest, AStopBeforeThePayoutsWritePaysOnceAtTheNextStart) {
  // Taken before the purchase, so it has the 500 gems and no transaction id.
  const std::string before = gems->GetDataJson();
  MakeShop({"gems"});
  Click(items[0]);
  app.Step();
  EXPECT_EQ(gems->GetGem(), 599);
  // Loading the old state takes back the gems and the id together. The store still has the
  // purchase pending, so its next report pays the 99 again, and the total is 599, not 698.
  gems->LoadDataJson(before);  // the payout never reached the file
  store().InitializeStore();
  app.Step();
  EXPECT_EQ(gems->GetGem(), 599);
  // Paid but not yet confirmed: the purchase stays pending until the new balance is reported as
  // written.
  EXPECT_EQ(Pending(), 1u);
  GemsSaved();
  EXPECT_EQ(Pending(), 0u);
  // Reported again (a repeat, a second item): nothing more.
  store().InitializeStore();
  app.Step();
  EXPECT_EQ(gems->GetGem(), 599);
}

TEST_F(ShopTest, APurchaseNoItemHeardIsPaidOnceWhenOneListens) {
  // Two items share one product, so both hear the same report later. The first to handle it leaves
  // the id in the gem record, which keeps the second from paying: 599, not 698.
  engine::GameObject* page = MakeShop({"gems", "gems"});
  Click(items[0]);
  page->SetActive(false);  // nobody listens when it completes
  app.Step();
  EXPECT_EQ(gems->GetGem(), 500);
  EXPECT_EQ(Pending(), 1u);
  page->SetActive(true);  // the store starts again and reports it to both items
  app.Step();
  EXPECT_EQ(gems->GetGem(), 599);
  GemsSaved();
  EXPECT_EQ(Pending(), 0u);
}

TEST_F(ShopTest, PendingThenPurchasedPaysOnceAndAFailureDoesNotStopALaterOne) {
  MakeShop({"gems"});
  using engine::billing::Transaction;
  using engine::billing::TransactionState;
  const engine::billing::Product* product = items[0]->product();
  // The product pointer goes into the transactions built below, so the test stops here if the
  // store did not supply it.
  ASSERT_NE(product, nullptr);
  engine::billing::TransactionStateResult result;
  // One batch holds the same purchase twice, first unfinished and then complete, with a failed one
  // between them. Only the Purchased entry pays, and the failure must not end the loop before it
  // is reached.
  result.transactions.push_back(Transaction{"t1", "gems", product, TransactionState::Purchasing, ""});
  result.transactions.push_back(Transaction{"t0", "gems", product, TransactionState::Failed, "declined"});
  result.transactions.push_back(Transaction{"t1", "gems", product, TransactionState::Purchased, ""});
  items[0]->OnTransactionStateChange(result);
  EXPECT_EQ(gems->GetGem(), 599);
  // The same batch delivered again finds "t1" already held, so the balance stays at 599.
  items[0]->OnTransactionStateChange(result);
  EXPECT_EQ(gems->GetGem(), 599);
}

TEST_F(ShopTest, AStorageFillSpendsOnlyWhenThereIsRoom) {
  SetCurrency(CurrencyType::Elixir, 0, 3000);
  auto* offer = container
                    ->InstantiatePrefab(
                        [](engine::Transform* parent) {
                          engine::GameObject* go = engine::ui::CreateUIObject("offer", parent);
                          auto* button = go->AddComponent<InGameUI::UIBuyCurrencyButton>();
                          button->currencyType = CurrencyType::Elixir;
                          button->price = 10;
                          // The reward is a share of the storage's capacity, not of the free room:
                          // half of 3,000 gives 1,500 elixir for 10 gems.
                          button->rewardPercentage = 0.5f;
                          return go;
                        },
                        nullptr)
                    ->GetComponent<InGameUI::UIBuyCurrencyButton>();
  offer->Buy();
  EXPECT_EQ(gems->GetGem(), 490);
  EXPECT_EQ(Balance(CurrencyType::Elixir), 1500);

  SetCurrency(CurrencyType::Elixir, 3000, 3000);
  // Cleared so that the text checked below can only come from this second Buy().
  notice->text.clear();
  offer->Buy();
  EXPECT_EQ(gems->GetGem(), 490);  // nothing spent
  EXPECT_EQ(notice->text, "Capacity full!");

  SetCurrency(CurrencyType::Elixir, 0, 3000);
  // Leaves 490 - 485 = 5 gems, fewer than the price of 10. The storage is empty again, so the
  // refusal can only be about gems.
  ASSERT_TRUE(gems->TrySpendGem(485));
  offer->Buy();
  EXPECT_EQ(notice->text, "You have not enough gem");
  EXPECT_EQ(Balance(CurrencyType::Elixir), 0);
}

namespace {

// The treasure page's scroll view: a 200-wide viewport onto 600 of content.
class TreasureTest : public ShopTest {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    engine::GameObject* root = engine::ui::CreateUIObject("treasure");
    root->AddComponent<engine::ui::Canvas>();
    engine::GameObject* viewport = engine::ui::CreateUIObject("viewport", root->transform());
    // With 600 of content behind a 200 viewport, 400 can be scrolled: a bar value of 0 is an
    // offset of 0 and a value of 1 would be -400.
    Rect(viewport)->setSizeDelta({200, 100});
    engine::GameObject* content = engine::ui::CreateUIObject("content", viewport->transform());
    Rect(content)->setSizeDelta({600, 100});
    scroll = viewport->AddComponent<engine::ui::ScrollRect>();
    scroll->viewport = Rect(viewport);
    scroll->content = Rect(content);
    bar = engine::ui::CreateUIObject("bar", root->transform())->AddComponent<engine::ui::Scrollbar>();
    scroll->SetHorizontalScrollbar(bar);
    manager = root->AddComponent<InGameUI::UITreasurePanelManager>();
    manager->scrollRect = scroll;
    // Goes through the addresses of the four fields to give each its own object. All of the
    // manager's fields are set before the first step runs.
    for (auto** look : {&manager->gemsButtonActiveImage, &manager->gemsButtonDeActiveImage,
                        &manager->resourcesButtonActiveImage, &manager->resourcesButtonDeActiveImage})
      *look = engine::GameObject::Create("look", root->transform());
    manager->passLimit = 0.6f;
    app.Step();
  }
  static engine::ui::RectTransform* Rect(engine::GameObject* go) {
    // The cast is unchecked, so this may only be given objects whose transform is a RectTransform,
    // such as those from CreateUIObject.
    return static_cast<engine::ui::RectTransform*>(go->transform());
  }
  // Which looks show: gems active, gems inactive, resources active, resources inactive.
  std::vector<bool> Looks() const {
    return {manager->gemsButtonActiveImage->activeSelf(), manager->gemsButtonDeActiveImage->activeSelf(),
            manager->resourcesButtonActiveImage->activeSelf(), manager->resourcesButtonDeActiveImage->activeSelf()};
  }
  engine::ui::ScrollRect* scroll = nullptr;
  engine::ui::Scrollbar* bar = nullptr;
  InGameUI::UITreasurePanelManager* manager = nullptr;
};

}  // namespace

TEST_F(TreasureTest, TheScrollValueMarksTheSectionFromPassLimitOn) {
  // In both states one section shows its active look and the other its inactive one, so comparing
  // all four flags also catches a pair that shows both looks or neither.
  const std::vector<bool> gemsShown{true, false, false, true}, resourcesShown{false, true, true, false};
  EXPECT_EQ(Looks(), gemsShown);
  bar->setValue(0.59f);
  EXPECT_EQ(Looks(), gemsShown);
  // The limit itself already counts as the resources section: 0.59 stays on gems and 0.6 switches.
  // Going back below it switches the looks back.
  bar->setValue(0.6f);
  EXPECT_EQ(Looks(), resourcesShown);
  bar->setValue(0.2f);
  EXPECT_EQ(Looks(), gemsShown);
}

TEST_F(TreasureTest, ASectionButtonScrollsThereFromWhereverTheViewIs) {
  manager->OnClickResourcesButton();
  app.StepFrames(3, 0.05f);  // 0.15 s of 0.25
  const float partWay = bar->value();
  EXPECT_GT(partWay, 0.0f);
  EXPECT_LT(partWay, 0.6f);
  EXPECT_TRUE(manager->IsTweenPlaying());

  // Pressed mid-way: the first tween stops and the new one starts where the view is.
  manager->OnClickGemsButton();
  // A small step after the press must leave the view between its old place and the start. A tween
  // beginning from the resources end would exceed partWay, and a jump to the goal would give 0.
  app.Step(0.01f);
  EXPECT_LE(bar->value(), partWay);
  EXPECT_GT(bar->value(), 0.0f);
  // 30 steps of 0.05 s make 1.5 s, far beyond the 0.25 s tween, so the exact end values can be
  // checked.
  app.StepFrames(30, 0.05f);
  EXPECT_EQ(bar->value(), 0.0f);
  EXPECT_EQ(scroll->content->anchoredPosition().x, 0.0f);
  EXPECT_FALSE(manager->IsTweenPlaying());

  manager->OnClickResourcesButton();
  app.StepFrames(30, 0.05f);
  // The button scrolls to passLimit itself. Since the section changes at 0.6 and not below, ending
  // even slightly short would leave the gems looks on.
  EXPECT_EQ(bar->value(), 0.6f);  // exactly
  // 0.6 of the 400 that can be scrolled is 240, and the content moves left, hence the minus sign.
  EXPECT_FLOAT_EQ(scroll->content->anchoredPosition().x, -240.0f);
}
