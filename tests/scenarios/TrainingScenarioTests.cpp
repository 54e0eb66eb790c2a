// Barracks training end to end, headless and with the pointer only, from a
// save with a hall, a barracks, an army camp and a laboratory: three
// Barbarians queued from the barracks' bar button, one trained and housed,
// the rest kept by a quit, rebuilt by the restart at the head's full time,
// and trained into the new scene's empty camps; a trained unit walks from the
// barracks to its camp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/interface/UIBarackCreatePanelController.h"
#include "game/interface/UIBarackSoldier.h"
#include "game/interface/UIBarracksPanelManager.h"
#include "game/interface/UIBuildingDownPanelManager.h"
#include "game/interface/UITrainedSoldierWalk.h"
#include "game/village/army/VillageArmyCampProvider.h"
#include "tests/game/village/VillageScene.h"
#include "tests/support/SaveEdits.h"

namespace {

constexpr int kBarracks = 30;

class TrainingScenarioTest : public VillageSceneFixture {
 protected:
  void Click(engine::Component* c) {
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->gameObject()->activeInHierarchy()) << c->gameObject()->name();
    const engine::Rect r = static_cast<engine::ui::RectTransform*>(c->transform())->ScreenRect();
    const engine::Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
    Press(at);
    Release(at);
  }
  InGameUI::UIBarracksPanelManager* Panel() const {
    return Village()->FindObjectOfType<InGameUI::UIBarracksPanelManager>(true);
  }
  InGameUI::UIBarackCreatePanelController* Queue() const {
    return Village()->FindObjectOfType<InGameUI::UIBarackCreatePanelController>(true);
  }
  InGameUI::UIBarackSoldier* Barbarian() const {
    for (auto* b : Village()->FindObjectsOfType<InGameUI::UIBarackSoldier>(true))
      if (b->BarracksSoldier() == Global::Data::BarracksSoldier::Barbarian) return b;
    return nullptr;
  }
  // The barracks' bar, then its barracks button.
  void OpenBarracks() {
    Tap(CellOf(Building(kBarracks)));
    auto* bar = Village()->FindObjectOfType<InGameUI::UIBuildingDownPanelManager>(true);
    Click(bar->barracksButton);
    ASSERT_TRUE(Panel()->IsOpen());
  }
  std::vector<int> SavedQueue() {
    std::vector<int> out;
    const engine::Json map = engine::Json::parse(ReadText(File("BuildingMapData")));
    for (const auto& e : map["armyContent"]["soldiersContent"]) out.push_back(e["havingSoldierUniqueID"]);
    return out;
  }
  std::vector<std::string> Rows() const {
    std::vector<std::string> out;
    for (auto* e : Queue()->Entries()) out.push_back(e->countText->text);
    return out;
  }
  int Housed() { return In<InVillage::VillageArmyCampProvider>().GetAllSoldierCapacity(); }
};

TEST_F(TrainingScenarioTest, AQueueSurvivesAQuitAndTrainsOnAfterTheRestart) {
  StartVillage();
  RestartVillage([](engine::Json& map) {
    test::AddBarracks(map, 1);
    engine::Json camp = map["content"].back();
    camp["building"] = "ArmyCamp";
    camp["commonContent"]["buildingId"] = 31;
    camp["commonContent"]["uniqueId"] = 101;
    camp["commonContent"]["positionZ"] = 43;
    map["content"].push_back(camp);
    engine::Json laboratory = map["content"].back();
    laboratory["building"] = "Laboratory";
    laboratory["commonContent"]["buildingId"] = 32;
    laboratory["commonContent"]["uniqueId"] = 102;
    laboratory["commonContent"]["positionX"] = 57;
    map["content"].push_back(laboratory);
  });
  ASSERT_NE(Building(kBarracks), nullptr);

  OpenBarracks();
  for (int i = 0; i < 3; ++i) Click(Barbarian()->soldierButton);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"3"}));
  // The first one, done at 20 s, walks from the barracks toward its camp, then goes.
  Seconds(21);
  const auto walkers = Village()->FindObjectsOfType<InGameUI::UITrainedSoldierWalk>();
  ASSERT_EQ(walkers.size(), 1u);
  const engine::Vector3 from = walkers.front()->transform()->position();
  Seconds(1);
  ASSERT_EQ(Village()->FindObjectsOfType<InGameUI::UITrainedSoldierWalk>().size(), 1u);
  EXPECT_LT(walkers.front()->transform()->position().z, from.z) << "it walks toward the camp below the barracks";
  Seconds(3);
  EXPECT_TRUE(Village()->FindObjectsOfType<InGameUI::UITrainedSoldierWalk>().empty()) << "it arrived and went";
  EXPECT_EQ(Housed(), 1);
  EXPECT_EQ(Queue()->capacityText->text, "3/20");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"2"}));

  // The quit writes the two still queued; ten minutes pass before the restart.
  engine::Json saved;
  RestartVillage([&](engine::Json& map) {
    saved = map["armyContent"]["soldiersContent"];
    clock.Advance(600);
  });
  EXPECT_EQ(saved, engine::Json::parse(R"([{"havingSoldierUniqueID":0},{"havingSoldierUniqueID":0}])"));
  EXPECT_EQ(Housed(), 0) << "the camps start empty";
  EXPECT_EQ(Rows(), (std::vector<std::string>{"2"}));
  ASSERT_FALSE(Queue()->Entries().empty());
  // Started at its full 20 s when the scene started, not shortened by the time away.
  EXPECT_EQ(Queue()->Entries().front()->UIBarracksCreateSoldierData().createTime, 20);
  EXPECT_GE(Queue()->Entries().front()->SoldierCreateTime(), 17);
  EXPECT_EQ(Queue()->capacityText->text, "2/20");
  Seconds(40);
  EXPECT_EQ(Housed(), 2);
  EXPECT_TRUE(Queue()->Entries().empty());
  Frames(5);
  EXPECT_TRUE(SavedQueue().empty());
}

}  // namespace
