// The wall's build button: its lock by the town hall's creation conditions
// and its three checks, in order, on a request for a given cell.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/nav/NavMeshSurface.h"
#include "game/interface/UINewBuildButtonManager.h"
#include "game/village/hubs/UIButtonActionManager.h"
#include "tests/game/village/EconomyFixture.h"

using Cell = engine::Vector2Int;

namespace {

constexpr int kWall = 40;

// One row of the table below: the village to set up and the notice it should lead to. Each hut
// stands for one builder, which is why the "no builder" rows have none.
struct Request {
  const char* name;
  int hallLevel;  // 0: no town hall
  int walls;
  int huts;
  int gold;
  std::string message;  // empty: the request goes through
};
// GoogleTest finds this through argument-dependent lookup, so a failing case is reported by its
// name; it has to stay in the same namespace as Request.
void PrintTo(const Request& r, std::ostream* os) { *os << r.name; }

class NewBuildButtonTest : public EconomyFixture, public ::testing::WithParamInterface<Request> {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    engine::GameObject::Create("ground")->AddComponent<engine::NavMeshSurface>();
    interface = std::make_unique<engine::di::Container>(container.get());
    interface->Bind<InVillage::UIButtonActionManager>().AsSingle().NonLazy();
    interface->ResolveRoots();
    auto* hub = container->Resolve<InVillage::MapInputAction>();
    listeners.push_back(
        hub->OnPointerDownEventForBuild.Add([this](int id, Cell cell) { requests.emplace_back(id, cell); }));
    button = interface
                 ->InstantiatePrefab(
                     [&](engine::Transform* parent) {
                       auto* go = engine::GameObject::Create("WallButton", parent);
                       // The object goes inactive before the component is added, so the button is
                       // still inactive while its three data fields are being filled.
                       go->SetActive(false);
                       auto* b = go->AddComponent<InGameUI::UINewBuildButtonManager>();
                       b->typeData = &Types().GetTypeData(kWall);
                       b->dynamicDataProvider = map;
                       b->staticDataWriter = &Tables();
                       return go;
                     },
                     nullptr)
                 ->GetComponent<InGameUI::UINewBuildButtonManager>();
  }
  void TearDown() override {
    // The scene's objects go first, because the button was injected from the interface container;
    // that container goes next, because it was built on the one the base fixture tears down.
    if (auto* scene = engine::SceneManager::GetActiveScene())
      for (engine::GameObject* root : scene->GetRootGameObjects()) engine::GameObject::DestroyImmediate(root);
    interface.reset();
    EconomyFixture::TearDown();
  }

  // The hall is pushed before the walls, so it is the front record. The hall and walls are plain
  // data records, while the huts go through Load. Nothing here tells the button to look again.
  void Village(const Request& r) {
    auto& content = *map->BuildingMapData().content;
    if (r.hallLevel > 0) content.push_back(Record(kTownHall, r.hallLevel, 40, 40));
    // Spreads the walls over rows of 60 so that no two share a cell: wall 0 gets (0, 1), wall 60
    // gets (0, 2) and wall 224 gets (44, 4), well clear of the hall and the huts.
    for (int i = 0; i < r.walls; ++i) content.push_back(Record(kWall, 1, i % 60, 1 + i / 60));
    for (int i = 0; i < r.huts; ++i) Load(Record(kHut, 1, 50 + 3 * i, 50), nullptr);
    SetCurrency(CurrencyType::Gold, r.gold, 10000);
  }

  std::unique_ptr<engine::di::Container> interface;
  InGameUI::UINewBuildButtonManager* button = nullptr;
  std::vector<std::pair<int, Cell>> requests;
};

TEST_P(NewBuildButtonTest, RefusesInOrderLockBuildersMoneyElseAsksForTheWallAtTheCell) {
  const Request& r = GetParam();
  Village(r);
  button->BuildManuelBuilding({12, 7});
  if (r.message.empty()) {
    EXPECT_EQ(requests, (std::vector<std::pair<int, Cell>>{{kWall, {12, 7}}}));
    EXPECT_EQ(notice->text, "");
  } else {
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(notice->text, r.message);
  }
  // Nothing is paid on a request.
  EXPECT_EQ(Balance(CurrencyType::Gold), r.gold);
}

const std::string kUpgradeHall = "You have to upgrade your TownHall for the building this build";
const std::string kNoMore = "You can't build more than this build";

// The rows sit on the edges of each rule: a level-1 hall locks at 10 walls but not at 9, the price
// of 50 is refused at 49 gold, and hall 8 still allows a wall when 224 stand. At 225 the notice
// changes, since no higher hall would help.
INSTANTIATE_TEST_SUITE_P(
    WallButton, NewBuildButtonTest,
    ::testing::Values(Request{"a level-1 hall's ten walls", 1, 10, 1, 5000, kUpgradeHall},
                      Request{"no town hall", 0, 0, 1, 5000, kUpgradeHall},
                      Request{"the last hall's 225 walls", 8, 225, 1, 5000, kNoMore},
                      // The lock comes first, then builders, then money.
                      Request{"locked, no builder, no money", 1, 10, 0, 0, kUpgradeHall},
                      Request{"no builder and no money", 1, 0, 0, 0, "You have not enough builder"},
                      Request{"one gold short of the price", 1, 9, 1, 49, "You have not enough money"},
                      Request{"exactly the price", 1, 9, 1, 50, ""},
                      Request{"the last hall's 224th wall", 8, 224, 1, 50, ""}));

// A separate suite for plain TEST_F cases, which run once and have no parameter of their own, so
// they must not call GetParam().
class WallButtonLockTest : public NewBuildButtonTest {};

TEST_F(WallButtonLockTest, FollowsThePlacementsOfItsKindAndTheHallsUpgrade) {
  Village({"nine walls", 1, 9, 1, 5000, ""});
  button->UpdateButtonCondition();
  EXPECT_FALSE(button->ButtonLocked());
  auto* hub = container->Resolve<InVillage::MapInputAction>();
  // The tenth wall is already in the data when the gold storage completes. The button staying open
  // shows that its lock is a stored state, renewed by events, and not a count made on each query.
  map->BuildingMapData().content->push_back(Record(kWall));
  hub->OnCompleteBuilding.Invoke(Record(kGoldStorage));
  EXPECT_FALSE(button->ButtonLocked());  // another kind's placement: no refresh
  hub->OnCompleteBuilding.Invoke(map->BuildingMapData().content->back());
  EXPECT_TRUE(button->ButtonLocked());
  EXPECT_TRUE(button->FoundNextCondition());
  EXPECT_EQ(button->RequiredTownHallLevel(), 2);
  // front() is the town hall, as Village pushes it first. Level 2 allows more than ten walls, so
  // the refresh on the upgrade event opens the button again.
  map->BuildingMapData().content->front()->commonContent.level = 2;
  upgradeHub->OnTownHallUpgradeEnd.Invoke();
  EXPECT_FALSE(button->ButtonLocked());
}

}  // namespace
