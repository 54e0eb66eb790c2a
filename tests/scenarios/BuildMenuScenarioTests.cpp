// The build menu as a player uses it with the pointer, in the real village:
// the Shop opens on Army, the Defence tab shows the cannon, whose click
// starts its placement and closes the Shop; the hut button's gems go back,
// saved, when its placement is dropped by a panel opening or by a quit.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/data/dynamic/GemDataProvider.h"
#include "game/data/container/GameDataContainer.h"
#include "game/interface/UIBuildingsBarButton.h"
#include "game/interface/UINewBuildButtonManager.h"
#include "game/interface/UINewHutBuildButton.h"
#include "game/interface/UIOpenPanelButton.h"
#include "game/interface/UIPanelActivateControllerBase.h"
#include "game/village/buildings/BuildingSharedData.h"
#include "game/village/input/VillageBuildingMovementController.h"
#include "game/village/input/VillageBuildingsInputFilter.h"
#include "tests/game/village/VillageScene.h"

namespace {

using InVillage::UIPanelEnum;

class BuildMenuScenarioTest : public VillageSceneFixture {
 protected:
  template <class T, class Pred>
  T* Find(Pred pred) const {
    for (T* c : Village()->FindObjectsOfType<T>(true))
      if (pred(c)) return c;
    return nullptr;
  }
  InGameUI::UIPanelActivateControllerBase* Shop() const {
    return Find<InGameUI::UIPanelActivateControllerBase>([](auto* p) { return p->panelType == UIPanelEnum::Shop; });
  }
  engine::ui::Button* ShopButton() const {
    return Find<InGameUI::UIOpenPanelButton>([](auto* b) { return b->panelType == UIPanelEnum::Shop; })->button;
  }
  InGameUI::UINewBuildButtonManager* BuildButton(int id) const {
    return Find<InGameUI::UINewBuildButtonManager>(
        [id](auto* b) { return b->TypeData() && b->TypeData()->id == id && b->button; });
  }
  engine::ui::Button* Tab(Global::Data::BuildingCategory category) const {
    return Find<InGameUI::UIBuildingsBarButton>([category](auto* t) { return t->Category() == category; })->button;
  }
  InGameUI::UINewHutBuildButton* Hut() const {
    return Find<InGameUI::UINewHutBuildButton>([](auto*) { return true; });
  }
  const InVillage::Buildings::BuildingSharedData* Placing() {
    return In<InVillage::VillageBuildingsInputFilter>().BuildProcessingBuilding();
  }
  int Gems() { return Service<Global::Data::GameDataContainer>()->gemDataProvider->GetGem(); }
  int SavedGems() { return engine::Json::parse(ReadText(File("GemData")))["gem"].get<int>(); }

  // A press and release at the middle of the component's rect.
  void Click(engine::Component* c) {
    const engine::Rect r = static_cast<engine::ui::RectTransform*>(c->transform())->ScreenRect();
    const engine::Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
    Press(at);
    Release(at);
  }
};

TEST_F(BuildMenuScenarioTest, TheCannonsButtonStartsItsPlacementAndClosesTheShop) {
  StartVillage();
  ASSERT_NE(Shop(), nullptr);
  ASSERT_FALSE(Shop()->IsShown());
  Click(ShopButton());
  ASSERT_TRUE(Shop()->IsShown());
  // The menu opens on Army.
  EXPECT_TRUE(BuildButton(30)->gameObject()->activeInHierarchy());
  EXPECT_FALSE(BuildButton(10)->gameObject()->activeInHierarchy());

  Click(Tab(Global::Data::BuildingCategory::Defence));
  ASSERT_TRUE(BuildButton(10)->gameObject()->activeInHierarchy());
  EXPECT_TRUE(BuildButton(40)->gameObject()->activeInHierarchy());
  Click(BuildButton(10)->button);
  EXPECT_FALSE(Shop()->IsShown());
  ASSERT_NE(Placing(), nullptr);
  EXPECT_EQ(Placing()->TypeData->id, 10);
}

TEST_F(BuildMenuScenarioTest, TheHutsGemsComeBackSavedWhenAPanelOpensOrTheGameQuitsBeforeTheAccept) {
  StartVillage();
  const int gems = Gems();
  Click(ShopButton());
  const int price = Hut()->CurrentPrice();
  ASSERT_GT(price, 0);
  ASSERT_GE(gems, price);
  Click(Hut()->button);
  EXPECT_FALSE(Shop()->IsShown());
  ASSERT_NE(Placing(), nullptr);
  EXPECT_EQ(Placing()->TypeData->id, 90);
  EXPECT_EQ(Gems(), gems - price);
  Frames(30);
  EXPECT_EQ(SavedGems(), gems - price);

  // The Shop opening drops the placement: the gems come back, and are saved.
  Click(ShopButton());
  EXPECT_EQ(Placing(), nullptr);
  EXPECT_EQ(Gems(), gems);
  Frames(30);
  EXPECT_EQ(SavedGems(), gems);

  // Paid again, then the game quits during the placement.
  Click(Hut()->button);
  ASSERT_EQ(Gems(), gems - price);
  RestartVillage();
  EXPECT_EQ(SavedGems(), gems);
  EXPECT_EQ(Gems(), gems);
}

}  // namespace
