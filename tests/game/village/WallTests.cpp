// Walls on the real templates and the real spawner: the joining pieces read
// from the grid at load, after moves and placements and on upgrades; the
// automatic chain asking the wall button for the next wall.
#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/nav/NavMeshSurface.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/container/ObstacleCreator.h"
#include "game/data/types/BuildingAxisVisualData.h"
#include "game/interface/UINewBuildButtonManager.h"
#include "game/scenes/prefabs/VillageBuildingPrefabs.h"
#include "game/village/buildings/BuildingDataRecorder.h"
#include "game/village/buildings/BuildingSpawner.h"
#include "game/village/buildings/IVillageCurrencyHook.h"
#include "game/village/buildings/InVillageBuildingPrefabData.h"
#include "game/village/hubs/UIBuildingButtonActionManager.h"
#include "game/village/hubs/UIButtonActionManager.h"
#include "game/village/input/VillageBuildingMovementController.h"
#include "game/village/input/VillageBuildingsInputFilter.h"
#include "game/village/map/GameGrid.h"
#include "game/village/walls/VillageAutoWallCreator.h"
#include "game/village/walls/VillageBinderWallController.h"
#include "tests/game/village/EconomyFixture.h"

using InVillage::Buildings::VillageBinderWallController;
using InVillage::Buildings::VillageBuildingMovementController;
using Cell = engine::Vector2Int;

namespace {

// Village tests built on the economy fixture. SetUp registers a scene under a name, Save fills the
// map, StartVillage loads the scene and lets the spawner read that map. After that the tests drive
// walls through the hub and the buildings' own events.
class WallTest : public EconomyFixture {
 protected:
  // The building type id by which walls are saved, requested and looked up here.
  static constexpr int kWall = 40;

  void SetUp() override {
    EconomyFixture::SetUp();
    engine::GameObject::Create("ground")->AddComponent<engine::NavMeshSurface>();
    prefabs = &VillageFixture::Load<InVillage::Buildings::InVillageBuildingPrefabData>(
        InVillage::VillageDataPaths::BuildingPrefabDataPath);
    Scenes::RegisterVillageBuildingPrefabs(*prefabs, Types());
    hub = container->Resolve<InVillage::MapInputAction>();
    // The listener hears wall requests from both sources, the test's own Invoke and the chain, and
    // cannot tell them apart. That is why PlaceWall clears the list after its own request.
    listeners.push_back(hub->OnPointerDownEventForBuild.Add([this](int id, Cell cell) {
      if (id == kWall) requests.push_back(cell);
    }));
    // Only the builder is handed over here; Build runs when StartVillage loads the scene, so tests
    // can still call Save after SetUp.
    engine::SceneManager::Register("WallTest", 7, [this](engine::Scene& scene) { Build(scene); });
    // At 50 gold a wall, 5000 pays for a hundred, so gold does not decide the outcome unless a
    // test sets its own amount.
    SetCurrency(CurrencyType::Gold, 5000, 10000);
  }

  // The village scene: the fixture's services and the village's own (grid,
  // hubs, filter), the spawner and recorder, the chain and its hidden button.
  void Build(engine::Scene& scene) {
    auto* go = engine::GameObject::Create("Village");
    // Started once its scene is the active one, which its templates go to.
    spawnerObject = engine::GameObject::Create("Spawner");
    // Switched off before the component is added, so the fields below can be filled in before the
    // spawner wakes.
    spawnerObject->SetActive(false);
    auto* spawner = spawnerObject->AddComponent<InVillage::Buildings::BuildingSpawner>();
    spawner->prefabData = prefabs;
    spawner->dataProvider = map;
    spawner->staticDataWriter = &Tables();
    spawner->typeDataProvider = &Types();
    go->AddComponent<InVillage::Buildings::BuildingDataRecorder>();
    auto* chain = go->AddComponent<InVillage::Buildings::VillageAutoWallCreator>();
    engine::GameObject* buttonObject = engine::GameObject::Create("WallButton", go->transform());
    // The button object stays inactive; the chain reaches the component through its buttonManager
    // pointer instead.
    buttonObject->SetActive(false);
    button = buttonObject->AddComponent<InGameUI::UINewBuildButtonManager>();
    button->typeData = &Types().GetTypeData(kWall);
    button->dynamicDataProvider = map;
    button->staticDataWriter = &Tables();
    chain->buttonManager = button;
    // Most bindings hand the scene the fixture's own objects, so a test and the village work on
    // the same hub, currency manager and workers. A change made on one side is seen on the other.
    scene.AddInstaller([this](engine::di::Container& c) {
      c.Bind<Global::Data::GameDataContainer>().FromInstance(data).AsSingle();
      c.Bind<Core::AudioManager>().FromInstance(&audio).AsSingle();
      c.Bind<InVillage::VillageCurrencyManager>().FromInstance(manager).AsSingle();
      // The same manager is bound under a second type, so charges made through the hook show up in
      // the amounts the tests read.
      c.Bind<InVillage::Buildings::IVillageCurrencyHook>().FromInstance(manager).AsSingle();
      c.Bind<InVillage::MapInputAction>().FromInstance(hub).AsSingle();
      c.Bind<InVillage::InVillageBuildingsUpgradeAction>().FromInstance(upgradeHub).AsSingle();
      c.Bind<InVillage::UIArmyActionManager>().FromInstance(armyHub).AsSingle();
      c.Bind<InVillage::VillageArmyCampProvider>().FromInstance(campProvider).AsSingle();
      c.Bind<InGameUI::IBarracksPanel>().FromInstance(barracksPanel).AsSingle();
      c.Bind<InGameUI::ILaboratoryPanel>().FromInstance(laboratoryPanel).AsSingle();
      c.Bind<InGameUI::IArmyCampPanel>().FromInstance(campPanel).AsSingle();
      c.Bind<InVillage::VillageWorkerSystemManager>().FromInstance(workers).AsSingle();
      c.Bind<InVillage::Buildings::IVillageHutRegistry>().FromInstance(workers).AsSingle();
      // NonLazy has the container create these four at start-up even if nothing asks for them; the
      // obstacle creator below is made only when first requested.
      c.Bind<InVillage::Map::GameGrid>().AsSingle().NonLazy();
      c.Bind<InVillage::UIButtonActionManager>().AsSingle().NonLazy();
      c.Bind<InVillage::UIBuildingButtonActionManager>().AsSingle().NonLazy();
      c.Bind<InVillage::VillageBuildingsInputFilter>().AsSingle().NonLazy();
      c.Bind<Global::Data::ObstacleCreator>().AsSingle();
    });
  }

  // Looked up by name at each call, and null until StartVillage has loaded the scene.
  engine::Scene* Village() const { return engine::SceneManager::GetSceneByName("WallTest"); }

  // Call this before StartVillage, since the spawner rebuilds from the map when it starts. Records
  // are appended, so the order of the calls is the order of the saved list.
  void Save(int id, Cell cell, int level = 1) {
    map->BuildingMapData().content->push_back(Record(id, level, cell.x, cell.y));
  }
  // The saved map as the spawner rebuilds it, then a hall of `hallLevel` and
  // `huts` builder huts (plain ones, off the grid).
  void StartVillage(int hallLevel = 1, int huts = 1) {
    // The order matters: load, let a frame finish the load, make the scene active, then wake the
    // spawner. The two frames after that give it time to rebuild the map.
    engine::SceneManager::LoadSceneAsync("WallTest", engine::LoadSceneMode::Additive);
    Frame();
    ASSERT_NE(Village(), nullptr);
    engine::SceneManager::SetActiveScene(Village());
    spawnerObject->SetActive(true);
    Frame();
    Frame();
    // Inserted after the spawner has read the map, so the hall counts as a record without being
    // rebuilt as an object from it.
    map->BuildingMapData().content->insert(map->BuildingMapData().content->begin(),
                                           Record(kTownHall, hallLevel, 40, 40));
    // With two huts they stand at (50, 50) and (53, 50). Each one adds a builder, which the chain
    // needs while an earlier wall is under construction.
    for (int i = 0; i < huts; ++i) Load(Record(kHut, 1, 50 + 3 * i, 50), nullptr);
  }

  // Finds a wall by the cell in its dynamic data, not by where its object is drawn. Walls already
  // marked for destruction are skipped, and null means none has that cell.
  VillageBuilding* WallAt(Cell cell) const {
    for (VillageBuilding* b : Village()->FindObjectsOfType<VillageBuilding>())
      if (b->buildingTypeData && b->buildingTypeData->id == kWall && !b->gameObject()->IsDestroyRequested() &&
          b->SharedData()->DynamicData->commonContent.GetMidPoint() == cell)
        return b;
    return nullptr;
  }
  static VillageBinderWallController* Binder(VillageBuilding* wall) {
    return wall->GetComponent<VillageBinderWallController>();
  }
  // The shown pieces, right, up, left, down: "R..." is a right piece alone.
  std::string Pieces(Cell cell) const {
    VillageBuilding* wall = WallAt(cell);
    // A readable text instead of a null access, so a missing wall shows up as a plain mismatch in
    // the failure.
    if (!wall) return "no wall";
    std::string out;
    // The order of this table fixes the letter positions, and y grows upwards. A wall with
    // neighbours to the right and below reads "R..D".
    const std::pair<Cell, char> sides[] = {{{1, 0}, 'R'}, {{0, 1}, 'U'}, {{-1, 0}, 'L'}, {{0, -1}, 'D'}};
    for (auto [direction, letter] : sides) out += Binder(wall)->Binder(direction)->activeSelf() ? letter : '.';
    return out;
  }

  // Asks for a wall at `cell` and confirms it where the spawner puts it;
  // `requests` then holds the chain's requests alone.
  VillageBuilding* PlaceWall(Cell cell) {
    // The request runs through its listeners at once, so the test's own cell is already in the
    // list when the next line clears it.
    hub->OnPointerDownEventForBuild.Invoke(kWall, cell);
    requests.clear();
    return ConfirmPending();
  }
  // Returns the building it confirmed. By then the spawner may hold another pending one, the
  // chain's next wall, so calling this again confirms that one. Null means nothing was in
  // placement.
  VillageBuilding* ConfirmPending() {
    auto* spawner = Village()->FindObjectOfType<InVillage::Buildings::BuildingSpawner>();
    VillageBuilding* pending = spawner->BuildProcessingBuilding();
    if (!pending) return nullptr;
    Frame();
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value. A refused confirm therefore fails the test but still returns the building.
    EXPECT_TRUE(pending->GetComponent<VillageBuildingMovementController>()->CompleteBuild());
    return pending;
  }
  // The construction runner's end.
  static void EndConstruction(VillageBuilding* b) { b->SharedData()->EventData.OnCompleteBuildProcess.Invoke(); }

  InVillage::Buildings::InVillageBuildingPrefabData* prefabs = nullptr;
  InVillage::MapInputAction* hub = nullptr;
  // This and spawnerObject are set by Build, so they are null until the scene has loaded.
  InGameUI::UINewBuildButtonManager* button = nullptr;
  engine::GameObject* spawnerObject = nullptr;
  // Cells of the wall requests in the order they were made.
  std::vector<Cell> requests;
};

// One saved layout: `saved` is in load order, and `shown` pairs a cell with its expected Pieces
// text. `shown` may leave out saved cells.
struct SavedWalls {
  const char* name;
  std::vector<Cell> saved;
  std::vector<std::pair<Cell, std::string>> shown;
};
// GoogleTest finds this by the argument's type and prints the case name in place of the raw bytes
// of the struct.
void PrintTo(const SavedWalls& c, std::ostream* os) { *os << c.name; }

class SavedWallsTest : public WallTest, public ::testing::WithParamInterface<SavedWalls> {};

TEST_P(SavedWallsTest, EachShowsAPieceTowardEachNeighbouringWall) {
  for (Cell cell : GetParam().saved) Save(kWall, cell);
  // Present in each case but next to a wall only in the last one, where it shows that a neighbour
  // of another type brings out no piece.
  Save(kGoldStorage, {22, 20});
  StartVillage();
  for (const auto& [cell, pieces] : GetParam().shown) EXPECT_EQ(Pieces(cell), pieces) << cell.x << "," << cell.y;
}

// In the edge case (0, 5) has walls at (1, 5), (0, 6) and (0, 4), hence right, up and down:
// "RU.D". The wall at (0, 4) is there only as a neighbour.
INSTANTIATE_TEST_SUITE_P(
    Walls, SavedWallsTest,
    ::testing::Values(
        SavedWalls{"side by side", {{10, 10}, {11, 10}}, {{{10, 10}, "R..."}, {{11, 10}, "..L."}}},
        // Off the grid to the left: nothing there, and no failure.
        SavedWalls{"on the left edge",
                   {{0, 5}, {1, 5}, {0, 6}, {0, 4}},
                   {{{0, 5}, "RU.D"}, {{0, 6}, "...D"}, {{1, 5}, "..L."}}},
        // Each wall loads before the ones it joins on its left.
        SavedWalls{
            "a row listed in reverse",
            {{14, 10}, {13, 10}, {12, 10}, {11, 10}, {10, 10}},
            {{{10, 10}, "R..."}, {{11, 10}, "R.L."}, {{12, 10}, "R.L."}, {{13, 10}, "R.L."}, {{14, 10}, "..L."}}},
        SavedWalls{"beside another building", {{21, 20}}, {{{21, 20}, "...."}}}));

// The events are invoked by hand in the order begin, moving, end. The recorded cell changes only
// at the end, so the carried wall is still looked up at (11, 10) while it moves.
TEST_F(WallTest, MovingAWallAwayHidesThePiecesTowardItWhenTheMoveEnds) {
  Save(kWall, {10, 10});
  Save(kWall, {11, 10});
  StartVillage();
  VillageBuilding* right = WallAt({11, 10});
  auto& events = right->SharedData()->EventData;
  events.OnMoveBegin.Invoke(Cell{11, 10});
  events.OnMoving.Invoke(Cell{20, 20});
  // While carried, the moved wall's pieces follow the carried position.
  EXPECT_EQ(Pieces({11, 10}), "....");
  events.OnMoveEnd.Invoke();
  // The wall left behind was not touched itself; it reads the grid again because the other one's
  // move ended.
  EXPECT_EQ(Pieces({10, 10}), "....");
  EXPECT_EQ(Pieces({20, 20}), "....");

  // And back beside it: both join again.
  events.OnMoveBegin.Invoke(Cell{20, 20});
  // (10, 11) lies directly above (10, 10), so the lower wall should show its up piece and the
  // upper one its down piece.
  events.OnMoving.Invoke(Cell{10, 11});
  events.OnMoveEnd.Invoke();
  EXPECT_EQ(Pieces({10, 10}), ".U..");
  EXPECT_EQ(Pieces({10, 11}), "...D");
}

TEST_F(WallTest, AHoldEndShowsThePieceTowardItsCellEvenWithNoWallThere) {
  Save(kWall, {10, 10});
  StartVillage();
  // The offset from the wall at (10, 10) to the held cell is (1, 0), which picks the right piece
  // without asking whether a wall stands there.
  hub->OnHoldingDone.Invoke(Cell{11, 10});
  EXPECT_EQ(Pieces({10, 10}), "R...");
  // Until the wall next reads the grid.
  hub->OnEndWallMove.Invoke(Cell{30, 30});
  // The end cell (30, 30) is nowhere near this wall, yet the event makes it read its neighbours
  // again, and the unsupported piece goes.
  EXPECT_EQ(Pieces({10, 10}), "....");
}

TEST_F(WallTest, ADisabledBinderHearsNoWallMovesUntilEnabledAgain) {
  Save(kWall, {10, 10});
  Save(kWall, {11, 10});
  StartVillage();
  VillageBinderWallController* left = Binder(WallAt({10, 10}));
  // Disabling stops the binder from reacting but leaves its pieces as they are, so the right piece
  // outlives the neighbour that has gone.
  left->setEnabled(false);
  auto& events = WallAt({11, 10})->SharedData()->EventData;
  events.OnMoveBegin.Invoke(Cell{11, 10});
  events.OnMoving.Invoke(Cell{20, 20});
  events.OnMoveEnd.Invoke();
  EXPECT_EQ(Pieces({10, 10}), "R...");
  left->setEnabled(true);
  events.OnMoveBegin.Invoke(Cell{20, 20});
  events.OnMoving.Invoke(Cell{10, 9});
  events.OnMoveEnd.Invoke();
  // One heard move both clears the stale right piece and shows the new one, for the wall now below
  // at (10, 9).
  EXPECT_EQ(Pieces({10, 10}), "...D");
}

// The expected names come from the binder's own visual data, compared for the main sprite and the
// shadow on each of the four sides.
TEST_F(WallTest, AnUpgradeFromLevelOneToTwoSwapsAllEightRenderers) {
  Save(kWall, {10, 10});
  StartVillage();
  VillageBinderWallController* binder = Binder(WallAt({10, 10}));
  ASSERT_NE(binder->visualData, nullptr);
  const auto& sprites = *binder->visualData;
  auto shown = [](const engine::SpriteRenderer* r) { return r->sprite ? r->sprite->name() : std::string("none"); };
  auto check = [&](int level) {
    // The lambda runs once per level, so the trace tells which level a failure belongs to.
    SCOPED_TRACE(level);
    EXPECT_EQ(shown(binder->rightSideBinderSprite), sprites.GetRightSideBinderSprite(level).mainSprite);
    EXPECT_EQ(shown(binder->upSideBinderSprite), sprites.GetUpSideBinderSprite(level).mainSprite);
    EXPECT_EQ(shown(binder->leftSideFakeBinderSprite), sprites.GetLeftSideBinderSprite(level).mainSprite);
    EXPECT_EQ(shown(binder->downSideFakeBinderSprite), sprites.GetDownSideBinderSprite(level).mainSprite);
    EXPECT_EQ(shown(binder->rightSideBinderSpriteShadow), sprites.GetRightSideBinderSprite(level).shadowSprite);
    EXPECT_EQ(shown(binder->upSideBinderSpriteShadow), sprites.GetUpSideBinderSprite(level).shadowSprite);
    EXPECT_EQ(shown(binder->leftSideFakeBinderSpriteShadow), sprites.GetLeftSideBinderSprite(level).shadowSprite);
    EXPECT_EQ(shown(binder->downSideFakeBinderSpriteShadow), sprites.GetDownSideBinderSprite(level).shadowSprite);
  };
  check(1);
  // A literal name anchors the comparison: the table lookups alone would also pass if both levels
  // gave the same sprites.
  EXPECT_EQ(shown(binder->rightSideBinderSprite), "WallBinder_Right_L1");
  // Ends the upgrade directly, with no builder sent and nothing paid, as only the change of
  // sprites matters here.
  WallAt({10, 10})->SharedData()->OnUpgradeEnd();
  check(2);
  EXPECT_EQ(shown(binder->downSideFakeBinderSpriteShadow), "WallBinder_Down_L2_Shadow");
}

TEST_F(WallTest, AWallAcceptedBesideAnotherJoinsItAndTheChainOffersTheNextCell) {
  Save(kWall, {10, 10});
  // The accepted wall's construction keeps one builder; the next needs another.
  StartVillage(1, 2);
  // The chain answers during the confirm, so its request is already recorded when this returns.
  VillageBuilding* placed = PlaceWall({11, 10});
  ASSERT_NE(placed, nullptr);
  // The old wall joins at the confirm; the new one once its construction ends.
  EXPECT_EQ(Pieces({10, 10}), "R...");
  EXPECT_EQ(Pieces({11, 10}), "....");
  EndConstruction(placed);
  EXPECT_EQ(Pieces({11, 10}), "..L.");
  // The next wall is offered above the new one, the first free cell.
  EXPECT_EQ(requests, (std::vector<Cell>{{11, 11}}));
}

// Walls saved around (10, 10) before one is placed there, and the single cell the chain should
// then ask for.
struct NextWall {
  const char* name;
  std::vector<Cell> taken;
  Cell next;
};
void PrintTo(const NextWall& c, std::ostream* os) { *os << c.name; }

class NextWallTest : public WallTest, public ::testing::WithParamInterface<NextWall> {};

TEST_P(NextWallTest, TheChainAsksForTheFirstFreeNeighbourUpRightDownLeft) {
  for (Cell cell : GetParam().taken) Save(kWall, cell);
  StartVillage(1, 2);
  ASSERT_NE(PlaceWall({10, 10}), nullptr);
  // Comparing whole lists also checks that one confirm leads to exactly one request.
  EXPECT_EQ(requests, (std::vector<Cell>{GetParam().next}));
}

// The cases take away one choice at a time: up (10, 11), then right (11, 10), which leaves down
// (10, 9) ahead of left.
INSTANTIATE_TEST_SUITE_P(Walls, NextWallTest,
                         ::testing::Values(NextWall{"up free", {}, {10, 11}},
                                           NextWall{"up taken", {{10, 11}}, {11, 10}},
                                           NextWall{"up and right taken", {{10, 11}, {11, 10}}, {10, 9}}));

TEST_F(WallTest, CompletingAnotherBuildingRequestsNoWall) {
  StartVillage();
  SetCurrency(CurrencyType::Elixir, 5000, 10000);  // what a storage costs
  hub->OnPointerDownEventForBuild.Invoke(kGoldStorage, Cell{10, 10});
  // Confirmed without PlaceWall, which would ask for a wall. The storage's own request has another
  // id and is not recorded, so an empty list means the chain stayed silent.
  ASSERT_NE(ConfirmPending(), nullptr);
  EXPECT_TRUE(requests.empty());
}

TEST_F(WallTest, TheChainStopsWithTheBuilderMessageOnceBothBuildersWork) {
  // The two storages are here only as upgrade sites to keep the builders busy.
  Save(kGoldStorage, {30, 30});
  Save(kGoldStorage, {34, 30});
  StartVillage(1, 2);
  ASSERT_NE(PlaceWall({10, 10}), nullptr);
  // The first confirm still offers a next wall; that pending wall is the one confirmed below.
  ASSERT_EQ(requests.size(), 1u);
  // Both builders go to work (the storages' upgrades; a construction may
  // already have taken one).
  for (Cell site : {Cell{30, 30}, Cell{34, 30}})
    if (workers->CanAvailableAWorker())
      for (VillageBuilding* b : Village()->FindObjectsOfType<VillageBuilding>())
        if (b->buildingTypeData->id == kGoldStorage &&
            b->SharedData()->DynamicData->commonContent.GetMidPoint() == site)
          workers->SendWorkerForUpgrade(b->SharedData());
  // Guards the set-up: with a builder still free, the chain would have no reason to stop.
  ASSERT_FALSE(workers->CanAvailableAWorker());
  ASSERT_NE(ConfirmPending(), nullptr);
  // The pending wall itself is accepted with no builder free; only the request for another one is
  // held back, so the count stays at one.
  EXPECT_EQ(requests.size(), 1u);
  EXPECT_EQ(notice->text, "You have not enough builder");
}

TEST_F(WallTest, TheLastWallTheHallAllowsEndsTheChainWithTheHallMessage) {
  // Nine walls at x = 10, 12, up to 26 on row 20: spaced so none touch, and clear of (10, 10),
  // where the tenth goes.
  for (int i = 0; i < 9; ++i) Save(kWall, {10 + 2 * i, 20});
  StartVillage(1);
  ASSERT_NE(PlaceWall({10, 10}), nullptr);
  // The tenth wall of a level-1 hall: the next is refused, however the
  // button's own refresh is ordered.
  EXPECT_TRUE(requests.empty());
  EXPECT_TRUE(button->ButtonLocked());
  EXPECT_EQ(notice->text, "You have to upgrade your TownHall for the building this build");
}

TEST_F(WallTest, AConfirmThatCannotBePaidStaysInPlacementAndTakesNothing) {
  StartVillage(1, 2);
  // One gold short of the price, the closest amount that must still be refused.
  SetCurrency(CurrencyType::Gold, 49, 10000);  // a wall costs 50
  hub->OnPointerDownEventForBuild.Invoke(kWall, Cell{10, 10});
  auto* spawner = Village()->FindObjectOfType<InVillage::Buildings::BuildingSpawner>();
  VillageBuilding* pending = spawner->BuildProcessingBuilding();
  ASSERT_NE(pending, nullptr);
  Frame();
  // Counted while the wall is pending, so the later comparison shows that the refused confirm
  // added no record.
  const size_t records = map->BuildingMapData().content->size();
  EXPECT_FALSE(pending->GetComponent<VillageBuildingMovementController>()->CompleteBuild());
  EXPECT_EQ(notice->text, "You have not enough money");
  // The same object must still be pending, neither destroyed nor replaced, so that the player can
  // try again.
  EXPECT_EQ(spawner->BuildProcessingBuilding(), pending) << "still in placement";
  EXPECT_EQ(map->BuildingMapData().content->size(), records);
  EXPECT_EQ(manager->GetCurrencyAmount(CurrencyType::Gold), 49);
  EXPECT_TRUE(workers->CanAvailableAWorker());
  // With the money it goes through.
  SetCurrency(CurrencyType::Gold, 50, 10000);
  // The same pending wall is confirmed a second time. Exactly 50 is enough, and the balance falls
  // from 50 to 0, so the earlier refusal charged nothing in advance.
  EXPECT_TRUE(pending->GetComponent<VillageBuildingMovementController>()->CompleteBuild());
  EXPECT_EQ(manager->GetCurrencyAmount(CurrencyType::Gold), 0);
}

}  // namespace
