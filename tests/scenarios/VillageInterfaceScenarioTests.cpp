// The village interface end to end, headless and with the pointer only, from
// a clean start: a cannon bought from the Shop's build menu is placed, paid
// once and finished with gems from the bar; a barracks is placed; a deck is
// picked; the battle button goes to the battle and its button comes back; a
// store pack is bought; and a restart finds the balances, the map and the
// deck as they were left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/platform/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/dynamic/GemDataProvider.h"
#include "game/data/dynamic/SoldierDeck.h"
#include "game/data/dynamic/SoldierDynamicDataProvider.h"
#include "game/interface/PurchasableItem.h"
#include "game/interface/UIBattleButton.h"
#include "game/interface/UIBuildButtonsManager.h"
#include "game/interface/UIBuildingDownPanelManager.h"
#include "game/interface/UIBuildingsBarButton.h"
#include "game/interface/UICurrencyWriter.h"
#include "game/interface/UINewBuildButtonManager.h"
#include "game/interface/UIOpenPanelButton.h"
#include "game/interface/UISoldierDeckManager.h"
#include "game/scenes/village/VillageShopPanel.h"
#include "tests/support/BattleSupport.h"
#include "game/village/buildings/BuildingSharedData.h"
#include "game/village/economy/VillageCurrencyManager.h"
#include "tests/game/village/VillageScene.h"

namespace {

using Global::Data::BuildingCategory;
using Global::Data::CurrencyType;
using InVillage::UIPanelEnum;
using Kind = Global::Data::BarracksSoldier;

constexpr int kCannon = 10;
constexpr int kBarracks = 30;

class VillageInterfaceScenarioTest : public VillageSceneFixture {
 protected:
  template <class T, class Pred>
  T* Find(Pred pred) const {
    for (T* c : Village()->FindObjectsOfType<T>(true))
      if (pred(c)) return c;
    return nullptr;
  }
  void Click(engine::Component* c) {
    ASSERT_NE(c, nullptr);
    const engine::Rect r = static_cast<engine::ui::RectTransform*>(c->transform())->ScreenRect();
    const engine::Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
    Press(at);
    Release(at);
  }
  engine::ui::Button* Opener(UIPanelEnum panel) const {
    auto* opener = Find<InGameUI::UIOpenPanelButton>([panel](auto* b) { return b->panelType == panel && b->button; });
    return opener ? opener->button : nullptr;
  }
  engine::ui::Button* Tab(BuildingCategory category) const {
    return Find<InGameUI::UIBuildingsBarButton>([category](auto* t) { return t->Category() == category; })->button;
  }
  engine::ui::Button* BuildButton(int id) const {
    auto* b = Find<InGameUI::UINewBuildButtonManager>(
        [id](auto* m) { return m->TypeData() && m->TypeData()->id == id && m->button; });
    return b ? b->button : nullptr;
  }
  // The accept button of the building whose placement waits.
  engine::ui::Button* Accept() const {
    auto* buttons = Find<InGameUI::UIBuildButtonsManager>(
        [](auto* b) { return b->acceptButton && b->acceptButton->gameObject()->activeInHierarchy(); });
    return buttons ? buttons->acceptButton : nullptr;
  }
  // From the Shop's build menu: the kind's button, then the placement's accept.
  void Build(BuildingCategory tab, int id) {
    Click(Opener(UIPanelEnum::Shop));
    Click(Tab(tab));
    Click(BuildButton(id));
    Frames(2);
    Click(Accept());
    Frames(2);
  }
  int Amount(CurrencyType type) { return In<InVillage::VillageCurrencyManager>().GetCurrencyAmount(type); }
  int Gems() { return Service<Global::Data::GameDataContainer>()->gemDataProvider->GetGem(); }
  std::vector<Kind> Deck() {
    return *Service<Global::Data::GameDataContainer>()->soldierDynamicDataProvider->SoldierDeck()->Soldiers();
  }
  engine::Json Saved(const char* item) { return engine::Json::parse(ReadText(File(item))); }
  std::vector<const engine::Json*> SavedRecords(int id) {
    static engine::Json map;
    map = Saved("BuildingMapData");
    std::vector<const engine::Json*> out;
    for (const auto& r : map["content"])
      if (r["commonContent"]["buildingId"] == id) out.push_back(&r);
    return out;
  }
};

TEST_F(VillageInterfaceScenarioTest, ACannonABarracksADeckABattleAndAPackSurviveARestart) {
  StartVillage();
  ASSERT_EQ(Amount(CurrencyType::Gold), 500);
  ASSERT_EQ(Amount(CurrencyType::Elixir), 500);
  const int startGems = Gems();

  // The cannon: paid on the accept, once.
  Build(BuildingCategory::Defence, kCannon);
  VillageBuilding* cannon = Building(kCannon);
  ASSERT_NE(cannon, nullptr);
  EXPECT_EQ(Amount(CurrencyType::Gold), 200);
  Frames(90);
  auto* hud = Village()->FindObjectOfType<InGameUI::UICurrencyWriter>(true);
  EXPECT_EQ(hud->goldText->text, "200");
  EXPECT_EQ(Saved("CurrencyData")["gold"], 200);
  ASSERT_TRUE(cannon->SharedData()->IsInBuildProcess());

  // Finished with gems from its bar: the price the label showed, spent once.
  Tap(CellOf(cannon));
  auto* bar = Village()->FindObjectOfType<InGameUI::UIBuildingDownPanelManager>(true);
  ASSERT_TRUE(bar->upgradeEndButton->gameObject()->activeInHierarchy());
  // 30 s of construction left at most: one gem.
  const int price = 1;
  EXPECT_EQ(bar->gemCountText->text, InGameUI::GemFinishLabel(price));
  Click(bar->upgradeEndButton);
  EXPECT_EQ(Gems(), startGems - price);
  EXPECT_FALSE(cannon->SharedData()->IsInBuildProcess());
  Frames(30);
  ASSERT_EQ(SavedRecords(kCannon).size(), 1u);
  EXPECT_EQ((*SavedRecords(kCannon)[0])["commonContent"]["buildDate"], "");
  EXPECT_EQ(Amount(CurrencyType::Gold), 200) << "the accept paid, the finish did not pay again";

  // The barracks takes its elixir.
  Tap({2, 2});
  Build(BuildingCategory::Army, kBarracks);
  ASSERT_NE(Building(kBarracks), nullptr);
  EXPECT_EQ(Amount(CurrencyType::Elixir), 260);

  // A deck of the one kind a level-1 barracks unlocks, then the battle and back.
  Click(Opener(UIPanelEnum::Deck));
  auto* page = Village()->FindObjectOfType<InGameUI::UISoldierDeckManager>(true);
  for (InGameUI::UISoldierDeckItem* item : page->deckItems)
    if (item->Soldier() == Kind::Barbarian) Click(item->button);
  EXPECT_EQ(page->deckCapacityText->text, "1/3");
  Click(page->closeButton);
  Click(Village()->FindObjectOfType<InGameUI::UIBattleButton>(true)->button);
  ASSERT_TRUE(StepUntil([] { return engine::SceneManager::GetSceneByName(Scenes::SceneNames::WarZone); }, 15));
  engine::Scene* war = engine::SceneManager::GetSceneByName(Scenes::SceneNames::WarZone);
  Frames(120);
  // The player's hall falls: the finish view leads back.
  ASSERT_NE(test::BattleFinish(war), nullptr);
  test::BattleFinish(war)->SetGameState(WarZone::WarGameState::Defeat);
  Frames(2);
  ASSERT_NE(test::BattleBackButton(war), nullptr);
  Click(test::BattleBackButton(war));
  ASSERT_TRUE(StepUntil([this] { return Village() != nullptr; }, 15));
  Frames(150);

  // A gem pack from the Offers page.
  auto* shop = Village()->FindObjectOfType<Scenes::VillageShopPanel>(true);
  Click(shop->shopButton);
  for (auto* pack : Village()->FindObjectsOfType<InGameUI::PurchasableItem>(true))
    if (pack->productID == "gems_small") {
      Click(Find<engine::ui::Button>([](auto* b) { return b->gameObject()->name() == "OffersPageButton"; }));
      Frames(3);
      Click(pack->purchaseButton);
    }
  Frames(10);
  const int gems = startGems - price + 80;
  EXPECT_EQ(Gems(), gems);
  Click(shop->closeButton);

  RestartVillage();
  EXPECT_EQ(Amount(CurrencyType::Gold), 200);
  EXPECT_EQ(Amount(CurrencyType::Elixir), 260);
  EXPECT_EQ(Gems(), gems);
  ASSERT_NE(Building(kCannon), nullptr);
  EXPECT_FALSE(Building(kCannon)->SharedData()->IsInBuildProcess());
  ASSERT_NE(Building(kBarracks), nullptr);
  EXPECT_EQ(Deck(), std::vector<Kind>{Kind::Barbarian});
}

}  // namespace
