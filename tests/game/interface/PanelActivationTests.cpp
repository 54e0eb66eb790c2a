// The village panels open and close through the button-action hub alone:
// each listener decides what a broadcast means to it (base panels their own
// value, the bar and the building panel every open, the map input a lock).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/analytics/AnalyticsService.h"
#include "game/interface/UIOpenPanelButton.h"
#include "game/interface/UIPanelActivateControllerBase.h"
#include "game/village/input/InVillageMapInput.h"
#include "game/village/input/VillageBuildingsInputFilter.h"
#include "tests/game/interface/BuildingActionFixture.h"

namespace {

using InGameUI::UIPanelActivateController;
using InVillage::UIPanelEnum;

class PanelActivationTest : public BuildingActionFixture {
 protected:
  void SetUp() override {
    BuildingActionFixture::SetUp();
    mapInput = engine::GameObject::Create("input")->AddComponent<InVillage::InVillageMapInput>();
    mapInput->ConstructMapGrid(container->Resolve<InVillage::MapInputAction>(), nullptr, panelHub);
    profile = Panel(UIPanelEnum::Profile);
    shop = Panel(UIPanelEnum::Shop);
  }

  // A base panel on an object that stays enabled, its `panel` hidden.
  UIPanelActivateController* Panel(UIPanelEnum type) {
    engine::GameObject* root = engine::GameObject::Create(std::string(engine::EnumName(type)) + "Root");
    auto* controller = root->AddComponent<UIPanelActivateController>();
    controller->panelType = type;
    controller->panel = engine::GameObject::Create("panel", root->transform());
    controller->panel->SetActive(false);
    opens[type] = 0;
    subscriptions.push_back(controller->onOpen.Add([this, type] { ++opens[type]; }));
    container->Inject(controller);
    return controller;
  }
  void Open(UIPanelEnum type) { panelHub->OnPanelOpenButtonClick.Invoke(type); }

  InVillage::InVillageMapInput* mapInput = nullptr;
  UIPanelActivateController* profile = nullptr;
  UIPanelActivateController* shop = nullptr;
  std::map<UIPanelEnum, int> opens;
  std::vector<engine::Subscription> subscriptions;
};

TEST_F(PanelActivationTest, EachListenerReactsToTheBroadcastsAsItsOwn) {
  VillageBuilding* collector = Collector();
  Open(UIPanelEnum::Profile);
  ASSERT_TRUE(profile->IsShown());
  EXPECT_TRUE(mapInput->IsPanelOpen());

  // Another panel's open leaves the Profile shown; the bar closes.
  Select(collector);
  ASSERT_TRUE(bar->IsOpen());
  Open(UIPanelEnum::Shop);
  EXPECT_TRUE(profile->IsShown());
  EXPECT_TRUE(shop->IsShown());
  EXPECT_FALSE(bar->IsOpen());

  // A second open runs the preparation again and keeps the panel shown.
  Open(UIPanelEnum::Shop);
  EXPECT_EQ(opens[UIPanelEnum::Shop], 2);
  EXPECT_TRUE(shop->IsShown());

  // Its own close hides it and unlocks the map while the Profile still shows;
  // the bar does not react to a close.
  Select(collector);
  shop->ClosePanel();
  EXPECT_FALSE(shop->IsShown());
  EXPECT_TRUE(profile->IsShown());
  EXPECT_FALSE(mapInput->IsPanelOpen());
  EXPECT_TRUE(bar->IsOpen());
}

TEST_F(PanelActivationTest, AValueNoPanelCarriesStillClosesTheBarAndTheBuildingPanelAndLocksTheMap) {
  VillageBuilding* collector = Collector();
  buttonHub->OnOpenBuildingPanel.Invoke(collector->SharedData(), PanelType::Info);
  ASSERT_TRUE(panel->IsOpen());
  Select(collector);
  Open(UIPanelEnum::WarHistory);
  EXPECT_FALSE(bar->IsOpen());
  EXPECT_FALSE(panel->IsOpen());
  EXPECT_FALSE(profile->IsShown());
  EXPECT_TRUE(mapInput->IsPanelOpen());
}

TEST_F(PanelActivationTest, TheButtonSendsItsMenuClickWhetherOrNotAPanelListens) {
  struct Case {
    UIPanelEnum type;
    const char* event;
  };
  for (const Case& c :
       {Case{UIPanelEnum::DeckControlPopup, "menu_click_deckcontrolpopup"},
        Case{UIPanelEnum::ArmyCamp, "menu_click_armycamp"}, Case{UIPanelEnum::Shop, "menu_click_shop"}}) {
    engine::GameObject* go = engine::ui::CreateUIObject("open");
    auto* opener = go->AddComponent<InGameUI::UIOpenPanelButton>();
    opener->button = go->AddComponent<engine::ui::Button>();
    opener->panelType = c.type;
    container->Inject(opener);
    opener->button->onClick.Invoke();
    const auto& sent = engine::analytics::AnalyticsService::Current().sentEvents();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().name, c.event);
    EXPECT_EQ(shop->IsShown(), c.type == UIPanelEnum::Shop) << c.event;
  }
}

TEST_F(PanelActivationTest, ADisabledPanelStaysDeafUntilInjectedAgain) {
  shop->setEnabled(false);
  shop->setEnabled(true);
  Open(UIPanelEnum::Shop);
  EXPECT_FALSE(shop->IsShown());
  EXPECT_EQ(opens[UIPanelEnum::Shop], 0);
  shop->BaseConstruct(panelHub);
  Open(UIPanelEnum::Shop);
  EXPECT_TRUE(shop->IsShown());
}

}  // namespace
