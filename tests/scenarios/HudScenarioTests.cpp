// The village HUD in the real scene, used with the pointer: it reads the
// saved balances and builders, the gold and elixir items open their popups
// with the village's production and capacity, a tap on a building closes
// them, and a purchase counts the number down to what the save holds.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/interface/UICurrencyManager.h"
#include "game/interface/UICurrencyWriter.h"
#include "game/interface/UIWorkerWriter.h"
#include "game/village/economy/VillageCurrencyManager.h"
#include "tests/game/village/VillageScene.h"

namespace {

using Global::Data::CurrencyType;
using InfoState = InGameUI::UICurrencyManager::InfoState;

class HudScenarioTest : public VillageSceneFixture {
 protected:
  InGameUI::UICurrencyWriter& Writer() { return *Village()->FindObjectOfType<InGameUI::UICurrencyWriter>(true); }
  InGameUI::UICurrencyManager& Popups() { return *Village()->FindObjectOfType<InGameUI::UICurrencyManager>(true); }
  InGameUI::UIWorkerWriter& Builders() { return *Village()->FindObjectOfType<InGameUI::UIWorkerWriter>(true); }

  void Click(engine::GameObject* go) {
    const engine::Rect r = static_cast<engine::ui::RectTransform*>(go->transform())->ScreenRect();
    const engine::Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
    Press(at);
    Release(at);
  }
  engine::Json Saved(const char* item) { return engine::Json::parse(ReadText(File(item))); }
};

TEST_F(HudScenarioTest, TheHudShowsTheSaveAndItsItemsOpenTheirPopups) {
  StartVillage();
  auto& currencies = In<InVillage::VillageCurrencyManager>();
  const engine::Json saved = Saved("CurrencyData");
  EXPECT_EQ(Writer().goldText->text, std::to_string(saved["gold"].get<int>()));
  EXPECT_EQ(Writer().elixirText->text, std::to_string(saved["elixir"].get<int>()));
  EXPECT_EQ(Writer().gemText->text, std::to_string(Saved("GemData")["gem"].get<int>()));
  EXPECT_EQ(Builders().builderText->text, "2/2");  // the first village's two huts, both free
  // The test button stays hidden without the test setting.
  EXPECT_FALSE(Popups().fillCurrenciesButton->gameObject()->activeInHierarchy());

  auto& popups = Popups();
  Click(popups.goldItems.front());
  EXPECT_EQ(popups.infoState(), InfoState::Gold);
  EXPECT_TRUE(popups.goldInfoPanel->activeInHierarchy());
  EXPECT_EQ(popups.goldProductPerHourText->text, std::to_string(currencies.GetTotalProductPerHour(CurrencyType::Gold)));
  EXPECT_NE(popups.goldProductPerHourText->text, "0");
  EXPECT_EQ(popups.totalGoldText->text, std::to_string(saved["goldCapacity"].get<int>()));
  Click(popups.elixirItems.front());
  EXPECT_EQ(popups.infoState(), InfoState::Elixir);
  EXPECT_FALSE(popups.goldInfoPanel->activeInHierarchy());
  EXPECT_TRUE(popups.elixirInfoPanel->activeInHierarchy());
  EXPECT_EQ(popups.totalElixirText->text, std::to_string(saved["elixirCapacity"].get<int>()));
  // A tap on the village's town hall closes it.
  Tap(CellOf(Building(50)));
  EXPECT_EQ(popups.infoState(), InfoState::None);
  EXPECT_FALSE(popups.elixirInfoPanel->activeInHierarchy());
}

TEST_F(HudScenarioTest, APurchaseCountsDownToWhatTheSaveHolds) {
  StartVillage();
  auto& currencies = In<InVillage::VillageCurrencyManager>();
  const int gold = currencies.GetCurrencyAmount(CurrencyType::Gold);
  ASSERT_GE(gold, 300);
  ASSERT_TRUE(currencies.TryPurchase(300, CurrencyType::Gold));
  Seconds(0.5);
  EXPECT_TRUE(Writer().IsAnimating(CurrencyType::Gold));
  Seconds(1);
  EXPECT_EQ(Writer().goldText->text, std::to_string(gold - 300));
  EXPECT_EQ(Saved("CurrencyData")["gold"].get<int>(), gold - 300);
}

}  // namespace
