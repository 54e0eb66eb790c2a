// A laboratory research end to end, headless and by the pointer only, from a
// save with a barracks, an army camp and a laboratory at level 1 and 1000
// elixir: the research is paid once, survives a quit part-way, is priced in
// gems by the time left, is finished with gems, and a last restart finds the
// level, the elixir and a free laboratory.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "engine/platform/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/dynamic/GemDataProvider.h"
#include "game/data/dynamic/SoldierDynamicDataProvider.h"
#include "game/interface/UIBuildingDownPanelManager.h"
#include "game/interface/UILaboratoryPanelManager.h"
#include "game/interface/UILaboratorySoldier.h"
#include "game/interface/UILaboratorySoldierResearchSystem.h"
#include "game/interface/UISoldierInfoPanelController.h"
#include "tests/game/village/VillageScene.h"
#include "tests/support/SaveEdits.h"

namespace {

using Kind = Global::Data::BarracksSoldier;

constexpr int kLaboratory = 32;

class LaboratoryScenarioTest : public VillageSceneFixture {
 protected:
  // A clean start, then a restart with the army buildings and 1000 elixir.
  void StartWithLaboratory() {
    StartVillage();
    ASSERT_TRUE(Quit());
    EndApplication();
    engine::Json map = engine::Json::parse(ReadText(File("BuildingMapData")));
    test::AddBarracks(map, 1);
    for (auto [id, uniqueId, x] : {std::tuple{31, 101, 54}, std::tuple{kLaboratory, 102, 58}}) {
      engine::Json record = map["content"].back();
      record["building"] = id == kLaboratory ? "Laboratory" : "ArmyCamp";
      record["commonContent"]["buildingId"] = id;
      record["commonContent"]["uniqueId"] = uniqueId;
      record["commonContent"]["positionX"] = x;
      map["content"].push_back(record);
    }
    WriteText(File("BuildingMapData"), map.dump());
    engine::Json currency = Saved("CurrencyData");
    currency["elixir"] = 1000;
    WriteText(File("CurrencyData"), currency.dump());
    NewApplication();
    StartVillage(false);
  }
  engine::Json Saved(const char* item) { return engine::Json::parse(ReadText(File(item))); }

  void Click(engine::Component* c) {
    ASSERT_NE(c, nullptr);
    const engine::Rect r = static_cast<engine::ui::RectTransform*>(c->transform())->ScreenRect();
    const engine::Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
    Press(at);
    Release(at);
  }
  // The laboratory tapped, then the bar's research button.
  void OpenLaboratory() {
    ASSERT_NE(Building(kLaboratory), nullptr);
    Tap(CellOf(Building(kLaboratory)));
    Click(Village()->FindObjectOfType<InGameUI::UIBuildingDownPanelManager>(true)->laboratoryButton);
    ASSERT_TRUE(Panel().panel->activeInHierarchy());
  }
  InGameUI::UILaboratoryPanelManager& Panel() {
    return *Village()->FindObjectOfType<InGameUI::UILaboratoryPanelManager>(true);
  }
  InGameUI::UILaboratorySoldierResearchSystem& Research() {
    return *Village()->FindObjectOfType<InGameUI::UILaboratorySoldierResearchSystem>(true);
  }
  InGameUI::UISoldierInfoPanelController& Info() {
    return *Village()->FindObjectOfType<InGameUI::UISoldierInfoPanelController>(true);
  }
  InGameUI::UILaboratorySoldier* ItemOf(Kind kind) {
    for (auto* item : Village()->FindObjectsOfType<InGameUI::UILaboratorySoldier>(true))
      if (item->BarracksSoldierType() == kind) return item;
    return nullptr;
  }
  int Elixir() { return Saved("CurrencyData")["elixir"].get<int>(); }
  int Level(Kind kind) {
    return Service<Global::Data::GameDataContainer>()->soldierDynamicDataProvider->GetSoldierLevel(kind);
  }
};

TEST_F(LaboratoryScenarioTest, AResearchIsPaidOnceSurvivesARestartAndEndsWithGems) {
  StartWithLaboratory();
  ASSERT_EQ(Elixir(), 1000);
  OpenLaboratory();
  Click(ItemOf(Kind::Barbarian)->button);
  ASSERT_TRUE(Info().panel->activeInHierarchy());
  Click(Info().upgradeButton);
  Frames(2);
  EXPECT_EQ(Elixir(), 580);
  EXPECT_TRUE(Panel().LaboratoryIsResearching());
  EXPECT_EQ(Research().SecondsLeft(), 660);

  Seconds(100);
  ASSERT_TRUE(Quit());
  ASSERT_TRUE(Saved("BuildingMapData").contains("laboratoryContent"));
  EndApplication();
  NewApplication();
  StartVillage(false);
  // The restart's own frames count too.
  EXPECT_NEAR(Research().SecondsLeft(), 560, 5);
  EXPECT_TRUE(Panel().LaboratoryIsResearching());
  EXPECT_EQ(Research().GemPrice(), 6);
  EXPECT_EQ(Level(Kind::Barbarian), 1);

  const int gems = Saved("GemData")["gem"].get<int>();
  OpenLaboratory();
  Click(Research().laboratorySoldierEndWithGemButton);
  Frames(2);
  EXPECT_EQ(Level(Kind::Barbarian), 2);
  EXPECT_EQ(Saved("GemData")["gem"].get<int>(), gems - 6);
  EXPECT_FALSE(Panel().LaboratoryIsResearching());

  RestartVillage();
  EXPECT_EQ(Level(Kind::Barbarian), 2);
  EXPECT_EQ(Elixir(), 580);
  EXPECT_FALSE(Panel().LaboratoryIsResearching());
  EXPECT_FALSE(Research().IsResearching());
}

}  // namespace
