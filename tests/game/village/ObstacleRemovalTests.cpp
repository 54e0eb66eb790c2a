// Obstacles on the running village: a removal takes a builder and the price,
// counts down once a second on its panel, and ends with the reward, the
// experience, the cells free and the record gone (also after a restart); a
// cancel gives half the price back; refusals change nothing; the ruined tower
// offers no removal; new random obstacles give up on a full map.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/CurrencyType.h"
#include "game/core/events/EventBusProvider.h"
#include "game/core/events/IEventHandler.h"
#include "game/core/events/VillageEvents.h"
#include "game/core/notifications/ConstNotificationMessages.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/container/ObstacleCreator.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/data/types/BuildingTypeDataProvider.h"
#include "game/interface/UIBuildingDownPanelManager.h"
#include "game/village/builders/VillageWorkerSystemManager.h"
#include "game/village/buildings/BuildingSpawner.h"
#include "game/village/buildings/InVillageBuildingPrefabData.h"
#include "game/village/economy/VillageCurrencyManager.h"
#include "game/village/input/VillageBuildingsInputFilter.h"
#include "game/village/map/GameGrid.h"
#include "game/village/obstacles/UIObstaclePanelManager.h"
#include "tests/game/village/VillageScene.h"

namespace {

using Global::Data::CurrencyType;
using InVillage::Buildings::UIObstaclePanelManager;
using Messages = Notification::ConstNotificationMessages;

// Little tree: 100 elixir, 10 s, 20 gold and 2 experience.
constexpr int kLittleTree = 70;
constexpr int kBillet = 73;
constexpr int kBushLittle = 74;
constexpr int kBigRock = 79;
constexpr int kRuinedTower = 715;

class ExperienceLog : public Events::IEventHandler<Events::ExperienceEvent> {
 public:
  ExperienceLog() { Events::EventBusProvider::Instance().Subscribe<Events::ExperienceEvent>(this); }
  ~ExperienceLog() override { Events::EventBusProvider::Instance().UnSubscribe<Events::ExperienceEvent>(this); }
  void Handle(Events::ExperienceEvent e) override { gained.push_back(e.Experince); }
  std::vector<int> gained;
};

class ObstacleRemovalTest : public VillageSceneFixture {
 protected:
  void SetUp() override {
    VillageSceneFixture::SetUp();
    StartVillage();
    experience.emplace();  // on the bus of this run
    tree = Building(kLittleTree);
    ASSERT_NE(tree, nullptr);
    treeId = tree->SharedData()->DynamicData->commonContent.uniqueId;
    treeCell = CellOf(tree);
  }
  void TearDown() override {
    experience.reset();
    VillageSceneFixture::TearDown();
  }
  InGameUI::UIBuildingDownPanelManager& bar() {
    return *Village()->FindObjectOfType<InGameUI::UIBuildingDownPanelManager>(true);
  }
  InVillage::VillageCurrencyManager& money() { return In<InVillage::VillageCurrencyManager>(); }
  InVillage::VillageWorkerSystemManager& builders() { return In<InVillage::VillageWorkerSystemManager>(); }
  UIObstaclePanelManager* Panel(VillageBuilding* b) { return b->GetComponent<UIObstaclePanelManager>(); }
  static bool Shows(engine::ui::Button* button) { return button && button->gameObject()->activeSelf(); }
  Global::Data::BuildingDynamicDataProvider& Map() {
    return *Service<Global::Data::GameDataContainer>()->userBuildingDynamicDataProvider;
  }
  bool MapHolds(int uniqueId) {
    for (const auto& r : *Map().BuildingMapData().content)
      if (r->commonContent.uniqueId == uniqueId) return true;
    return false;
  }
  // Selects the obstacle and presses the bar's remove button.
  void Remove(VillageBuilding* b) {
    Tap(CellOf(b));
    ASSERT_TRUE(Shows(bar().removeButton)) << b->buildingTypeData->buildingName;
    bar().RemoveButtonOnClick();
  }

  VillageBuilding* tree = nullptr;
  int treeId = 0;
  Cell treeCell;
  std::optional<ExperienceLog> experience;
};

TEST_F(ObstacleRemovalTest, ARemovalTakesABuilderAndThePriceCountsDownAndEndsWithTheRewardAndTheCellsFree) {
  ASSERT_TRUE(money().TryPurchase(100, CurrencyType::Gold));  // room for the reward
  const int elixir = money().GetCurrencyAmount(CurrencyType::Elixir);
  const int gold = money().GetCurrencyAmount(CurrencyType::Gold);
  Remove(tree);
  UIObstaclePanelManager* panel = Panel(tree);
  EXPECT_TRUE(tree->SharedData()->IsRemoving);
  EXPECT_EQ(money().GetCurrencyAmount(CurrencyType::Elixir), elixir - 100);
  EXPECT_EQ(builders().WorkingWorkerAmount(), 1);
  EXPECT_TRUE(panel->panel->activeSelf());
  EXPECT_EQ(panel->timerText->text, "10s");
  EXPECT_FLOAT_EQ(panel->fillImage->fillAmount(), 1.0f);
  // The bar reopened in its removing form.
  EXPECT_TRUE(bar().IsOpen());
  EXPECT_FALSE(Shows(bar().removeButton));
  EXPECT_TRUE(Shows(bar().closeRemoveButton));

  std::vector<std::string> shown;
  for (int s = 1; s <= 9; ++s) {
    Seconds(1);
    shown.push_back(panel->timerText->text);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"9s", "8s", "7s", "6s", "5s", "4s", "3s", "2s", "1s"}));
  EXPECT_FLOAT_EQ(panel->fillImage->fillAmount(), 0.1f);
  EXPECT_TRUE(experience->gained.empty());

  Seconds(1);
  EXPECT_EQ(experience->gained, (std::vector<int>{2}));
  EXPECT_EQ(money().GetCurrencyAmount(CurrencyType::Gold), gold + 20);
  EXPECT_TRUE(In<InVillage::Map::GameGrid>().CanBuildableNodes(treeCell, 1));
  EXPECT_FALSE(MapHolds(treeId));
  EXPECT_EQ(builders().WorkingWorkerAmount(), 0);
  EXPECT_FALSE(bar().IsOpen());
  Frames(1);
  EXPECT_EQ(Building(kLittleTree), nullptr);
  // The freed cell means no building any more.
  Tap(treeCell);
  EXPECT_EQ(In<InVillage::VillageBuildingsInputFilter>().GetBuildingInPoint(), nullptr);

  // The removal reached the save: a restart finds no tree.
  RestartVillage();
  EXPECT_FALSE(MapHolds(treeId));
  EXPECT_EQ(Building(kLittleTree), nullptr);
  EXPECT_TRUE(In<InVillage::Map::GameGrid>().CanBuildableNodes(treeCell, 1));
}

TEST_F(ObstacleRemovalTest, ACancelGivesHalfThePriceBackAndFreesTheBuilder) {
  const int elixir = money().GetCurrencyAmount(CurrencyType::Elixir);
  Remove(tree);
  Seconds(3);
  bar().CloseRemoveButtonOnClick();
  EXPECT_EQ(money().GetCurrencyAmount(CurrencyType::Elixir), elixir - 100 + 50);
  EXPECT_FALSE(tree->SharedData()->IsRemoving);
  EXPECT_EQ(builders().WorkingWorkerAmount(), 0);
  EXPECT_FALSE(Panel(tree)->panel->activeSelf());
  EXPECT_TRUE(Notified(Messages::HALF_OF_THE_AMOUNT_WAS_RETURNED));
  EXPECT_TRUE(Shows(bar().removeButton));
  // The count-down is over: nothing is granted later.
  Seconds(12);
  EXPECT_TRUE(experience->gained.empty());
  EXPECT_TRUE(MapHolds(treeId));
}

TEST_F(ObstacleRemovalTest, ARequestWithoutAFreeBuilderOrWithoutTheMoneyChangesNothing) {
  // Both builders busy with other obstacles.
  Remove(Building(kBushLittle));
  Remove(Building(kBillet));
  ASSERT_FALSE(builders().CanAvailableAWorker());
  const int elixir = money().GetCurrencyAmount(CurrencyType::Elixir);
  Remove(tree);
  EXPECT_TRUE(Notified(Messages::YOU_HAVE_NOT_ENOUGH_BUILDER));
  EXPECT_FALSE(tree->SharedData()->IsRemoving);
  EXPECT_EQ(money().GetCurrencyAmount(CurrencyType::Elixir), elixir);

  bar().CloseRemoveButtonOnClick();  // the tree runs no removal: nothing
  EXPECT_EQ(money().GetCurrencyAmount(CurrencyType::Elixir), elixir);
  Tap(CellOf(Building(kBillet)));  // the selection moves over from the tree
  bar().CloseRemoveButtonOnClick();
  ASSERT_TRUE(builders().CanAvailableAWorker());
  ASSERT_TRUE(money().TryPurchase(money().GetCurrencyAmount(CurrencyType::Elixir) - 99, CurrencyType::Elixir));
  Remove(tree);
  EXPECT_TRUE(Notified(Messages::YOU_HAVE_NOT_ENOUGH_MONEY_FOR_BUILD));
  EXPECT_FALSE(tree->SharedData()->IsRemoving);
  EXPECT_EQ(money().GetCurrencyAmount(CurrencyType::Elixir), 99);
}

TEST_F(ObstacleRemovalTest, TheRuinedTowerOffersNeitherRemovalButton) {
  auto& spawner = *Village()->FindObjectOfType<InVillage::Buildings::BuildingSpawner>();
  const auto& type = Service<Global::Data::GameDataContainer>()->buildingTypeDataProvider->GetTypeData(kRuinedTower);
  VillageBuilding* tower =
      spawner.SpawnNewObstacle(*spawner.prefabData->GetObstacleByScale(type.scale), {55, 55}, type);
  ASSERT_NE(tower, nullptr);
  Frames(1);
  Tap({55, 55});
  EXPECT_TRUE(bar().IsOpen());
  EXPECT_FALSE(Shows(bar().removeButton));
  EXPECT_FALSE(Shows(bar().closeRemoveButton));
  Tap({55, 55});
  Tap(treeCell);
  EXPECT_TRUE(Shows(bar().removeButton));
}

TEST_F(ObstacleRemovalTest, NewRandomObstaclesTakeAFreeCellAndGiveUpOnAFullMap) {
  // Queued kinds are placed at the next rebuild, on free cells, and recorded.
  auto& creator = *Service<Global::Data::ObstacleCreator>();
  const size_t records = Map().BuildingMapData().content->size();
  creator.QueueObstacle(Global::Data::BuildingObstacle::BigRock);
  engine::SceneManager::LoadSceneAsync(Scenes::SceneNames::Village);
  Frames(3);
  ASSERT_EQ(Map().BuildingMapData().content->size(), records + 1);
  const auto placed = Map().BuildingMapData().content->back();
  EXPECT_EQ(placed->commonContent.buildingId, kBigRock);
  EXPECT_NE(placed->commonContent.uniqueId, 0);

  // A map covered wall to wall with 3 x 3 buildings has no room left.
  RestartVillage([](engine::Json& map) {
    engine::Json full = engine::Json::array();
    full.push_back(map["content"][0]);  // the town hall's record leads the list
    int id = 100;
    for (int x = 1; x < 66; x += 3)
      for (int z = 1; z < 66; z += 3) {
        engine::Json r = map["content"][1];
        r["building"] = "Cannon";
        r["commonContent"] = {{"positionX", x},   {"positionZ", z},  {"level", 1},       {"uniqueId", id++},
                              {"buildingId", 10}, {"buildDate", ""}, {"upgradeDate", ""}};
        full.push_back(r);
      }
    full[0]["commonContent"]["positionX"] = 200;  // off the grid, out of the way
    map["content"] = full;
  });
  const size_t before = Map().BuildingMapData().content->size();
  console.Clear();
  Service<Global::Data::ObstacleCreator>()->QueueObstacle(Global::Data::BuildingObstacle::LittleTree);
  engine::SceneManager::LoadSceneAsync(Scenes::SceneNames::Village);
  Frames(3);
  EXPECT_TRUE(console.Contains(engine::LogType::Error, "Map is full"));
  EXPECT_EQ(Map().BuildingMapData().content->size(), before);
}

}  // namespace
