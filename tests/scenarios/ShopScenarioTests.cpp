// The Shop as a player uses it with the pointer: the "Shop" button opens the
// panel, the Offers page shows the store's prices, a pack bought there pays
// its gems once, the save holds them and a restart keeps them.
#include <gtest/gtest.h>

#include <string>

#include "engine/billing/BillingService.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/interface/PurchasableItem.h"
#include "game/scenes/village/VillageShopPanel.h"
#include "tests/game/village/VillageScene.h"

namespace {

class ShopScenarioTest : public VillageSceneFixture {
 protected:
  Scenes::VillageShopPanel& Shop() { return *Village()->FindObjectOfType<Scenes::VillageShopPanel>(true); }
  // An object of the Shop by name, at any depth.
  engine::GameObject* Find(const std::string& name) { return Find(Shop().gameObject(), name); }
  static engine::GameObject* Find(engine::GameObject* go, const std::string& name) {
    if (go->name() == name) return go;
    for (const auto& child : go->children())
      if (engine::GameObject* found = Find(child.get(), name)) return found;
    return nullptr;
  }
  InGameUI::PurchasableItem* Pack(const std::string& id) {
    for (auto* item : Village()->FindObjectsOfType<InGameUI::PurchasableItem>(true))
      if (item->productID == id) return item;
    return nullptr;
  }
  void Click(engine::Component* c) {
    const engine::Rect r = static_cast<engine::ui::RectTransform*>(c->transform())->ScreenRect();
    const engine::Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
    Press(at);
    Release(at);
  }
  engine::ui::Button* ButtonOf(const std::string& name) { return Find(name)->GetComponent<engine::ui::Button>(); }
  int SavedGems() { return engine::Json::parse(ReadText(File("GemData")))["gem"].get<int>(); }
};

TEST_F(ShopScenarioTest, APackBoughtWithTheMousePaysOnceAndIsSaved) {
  StartVillage();
  ASSERT_FALSE(Shop().IsOpen());
  ASSERT_NE(Find("ShopPage"), nullptr);
  Click(Shop().shopButton);
  ASSERT_TRUE(Shop().IsOpen());
  EXPECT_TRUE(Find("ShopPage")->activeSelf());
  EXPECT_FALSE(Find("OffersPage")->activeSelf());

  Click(ButtonOf("OffersPageButton"));
  Frames(3);
  EXPECT_FALSE(Find("ShopPage")->activeSelf());
  InGameUI::PurchasableItem* pack = Pack("gems_small");
  ASSERT_NE(pack, nullptr);
  EXPECT_EQ(pack->priceText->text, "0.99 USD");

  const int gems = SavedGems();
  Click(pack->purchaseButton);
  Frames(10);
  EXPECT_EQ(SavedGems(), gems + 80);
  EXPECT_TRUE(engine::billing::BillingService::Current().PendingTransactionIds().empty());
  // Delivered: the note of it has gone from the file again.
  EXPECT_FALSE(engine::Json::parse(ReadText(File("GemData"))).contains("transactionIds"));

  Click(Shop().closeButton);
  EXPECT_FALSE(Shop().IsOpen());
  RestartVillage();
  EXPECT_EQ(SavedGems(), gems + 80);
}

}  // namespace
