// The village's developer tools: the map-data debugger's count check and
// panel, the building adder driven by keys and the pointer (place, accept,
// delete, clear, copy) and the grid's debug view; without the test settings'
// switch none of them stays.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DebugDraw.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputFeed.h"
#include "engine/platform/Assets.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/utilities/NodeColor.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/container/GameTestSettings.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/data/dynamic/StaticBuildingMapData.h"
#include "game/data/static/BuildingStaticDataWriter.h"
#include "game/data/types/BuildingTypeDataProvider.h"
#include "game/interface/UIBuildButtonsManager.h"
#include "game/startup/PreloadManager.h"
#include "game/village/debug/TestAddBuilding.h"
#include "game/village/debug/TestBuildingDataDebugger.h"
#include "game/village/debug/VillageMapDebugVisualizer.h"
#include "game/village/input/VillageBuildingMovementController.h"
#include "game/village/map/GameGrid.h"
#include "tests/game/village/VillageFixture.h"
#include "tests/game/village/VillageScene.h"

namespace {

using Global::Data::BuildingContentDynamicData;
using Global::Data::BuildingContentPtr;
using InVillage::TestAddBuilding;
using InVillage::TestBuildingDataDebugger;
using InVillage::VillageMapDebugVisualizer;

// Building ids as the records and the type table use them. The panel prints them too, so 31 in the
// expected text is the army camp.
constexpr int kHall = 50;
constexpr int kBarracks = 30;
constexpr int kArmyCamp = 31;
constexpr int kWall = 40;
constexpr int kBomb = 20;
constexpr int kGoldStorage = 3;

// Fills in only the shared fields. There is no build date, and without a cell the record lies at
// 0,0, which is enough for tests that only count kinds.
BuildingContentPtr Record(int buildingId, int level, engine::Vector2Int cell = {}) {
  auto r = std::make_shared<BuildingContentDynamicData>();
  r->commonContent.buildingId = buildingId;
  r->commonContent.level = level;
  r->commonContent.positionX = cell.x;
  r->commonContent.positionZ = cell.y;
  return r;
}

// The debugger on a hand-made village: its own map, the authored tables.
class MapDataDebuggerTest : public VillageFixture {
 protected:
  void SetUp() override {
    VillageFixture::SetUp();
    auto& db = engine::AssetDatabase::Current();
    map = db.Create<Global::Data::BuildingDynamicDataProvider>("DebuggerMap");
    settings = db.Create<Global::Data::GameTestSettings>("DebuggerSettings");
    container = engine::GameObject::Create("Data")->AddComponent<Global::Data::GameDataContainer>();
    // The debugger gets everything through this container, so the map, the tables and the settings
    // are hung on it before Make hands it over.
    container->userBuildingDynamicDataProvider = map;
    container->buildingStaticDataProvider = &Tables();
    container->gameTestSettings = settings;
  }
  // The switch is set before the debugger exists and is acted on at its start, in the first step
  // after this. The list of kinds is replaced after Construct, so only barracks and camps are
  // checked and the expected text stays short.
  TestBuildingDataDebugger* Make(bool on) {
    settings->mapDataDebugger = on;
    TestBuildingDataDebugger* d = TestBuildingDataDebugger::Create();
    d->Construct(container);
    d->buildingsData = {&Types().GetTypeData(kBarracks), &Types().GetTypeData(kArmyCamp)};
    return d;
  }
  void Add(BuildingContentPtr r) { map->BuildingMapData().content->push_back(std::move(r)); }

  Global::Data::BuildingDynamicDataProvider* map = nullptr;
  Global::Data::GameTestSettings* settings = nullptr;
  Global::Data::GameDataContainer* container = nullptr;
};

// Hall 3 allows two camps and one barracks; the hall is not the map's first
// record, and only the camps are over.
TEST_F(MapDataDebuggerTest, ThreeCampsWhereTwoAreAllowedShowThePanelWithTheCampLine) {
  Add(Record(kArmyCamp, 1));
  Add(Record(kHall, 3));
  Add(Record(kArmyCamp, 1));
  Add(Record(kBarracks, 1));
  // Kept by pointer so that this very record can be taken out again below.
  BuildingContentPtr third = Record(kArmyCamp, 1);
  Add(third);
  TestBuildingDataDebugger* d = Make(true);
  ASSERT_TRUE(d->CanScan());

  app.Step(0.2f);
  EXPECT_EQ(d->messageText->text, "") << "no scan before 0.3 s";
  EXPECT_FALSE(d->panel->activeSelf());
  // The steps add up to 0.4 s, past the first scan at 0.3 s. The text is a heading, the hall's
  // level and one line per kind over its limit: three camps against two give a line, one barracks
  // against one gives none.
  app.Step(0.2f);
  EXPECT_EQ(d->messageText->text,
            "Son hamlelerini not al bug geldi!\nTown Hall Level : 3\n"
            "TypeID: 31, HaveAmount:  3, HowManyCanCreate: 2\n");
  EXPECT_TRUE(d->panel->activeSelf());

  // Back within the limit: the text is rebuilt, the panel stays.
  auto& list = *map->BuildingMapData().content;
  list.erase(std::find(list.begin(), list.end(), third));
  // Half a second is longer than the 0.3 s between scans, so at least one scan sees the shorter
  // list.
  app.StepFor(0.5);
  EXPECT_EQ(d->messageText->text, "Son hamlelerini not al bug geldi!\nTown Hall Level : 3\n");
  EXPECT_TRUE(d->panel->activeSelf());
}

// Two camps where two are allowed sit exactly on the limit, which does not count as over. The
// heading is written all the same, so the panel's visibility is the only sign of trouble, not the
// text.
TEST_F(MapDataDebuggerTest, AVillageWithinTheLimitsKeepsThePanelHidden) {
  Add(Record(kHall, 3));
  Add(Record(kArmyCamp, 1));
  Add(Record(kArmyCamp, 1));
  TestBuildingDataDebugger* d = Make(true);
  app.StepFor(1);
  EXPECT_EQ(d->messageText->text, "Son hamlelerini not al bug geldi!\nTown Hall Level : 3\n");
  EXPECT_FALSE(d->panel->activeSelf());
}

TEST_F(MapDataDebuggerTest, SwitchedOffTheDebuggerIsGoneAfterStart) {
  Add(Record(kHall, 3));
  // Three camps would be over the limit, so a debugger that stayed would have something to show.
  for (int i = 0; i < 3; ++i) Add(Record(kArmyCamp, 1));
  // A weak reference, because the object is destroyed during the step and a plain pointer could
  // not tell.
  engine::WeakRef<engine::GameObject> debugger(Make(false)->gameObject());
  app.Step();
  EXPECT_FALSE(debugger);
}

// The grid view: one twelve-edge box per cell, in the cell's colour; a wall
// or trap entry keeps the colour of the cell before it.
TEST_F(VillageFixture, TheGridViewDrawsEachCellInItsStatusColour) {
  InVillage::Map::GameGrid grid;
  // A size of 3 around 10,10 covers cells 9 to 11 both ways, so 9,11 is expected in the building
  // colour and 12,10 is already empty.
  grid.GetMapGrid().BuildProcess({10, 10}, 3, kGoldStorage);
  // The cell before this one, 20,19, is empty, so the wall is drawn as empty.
  grid.GetMapNode(20, 20).AddStatus({20, 20}, InVillage::Map::NodeStatus::Wall);
  grid.GetMapNode(30, 29).AddStatus({30, 29}, InVillage::Map::NodeStatus::Neighbor);
  // The cell before this one is the neighbour at 30,29, so the trap takes the neighbour colour.
  // Together with the wall this shows that the colour is carried over and is not a fixed one for
  // such entries.
  grid.GetMapNode(30, 30).AddStatus({30, 30}, InVillage::Map::NodeStatus::Trap);
  auto* view = engine::GameObject::Create("View")->AddComponent<VillageMapDebugVisualizer>();
  view->Construct(&grid);

  // The capture has to exist before the view draws, since the lines are read back from it.
  engine::DebugDrawCapture capture;
  view->VisualizeForMapGrid();
  const int side = grid.GetMapGrid().MapGridSizeX();
  ASSERT_EQ(capture.lines().size(), static_cast<size_t>(side * side * 12));
  // Boxes are drawn with j running fastest, twelve lines each, so the box of cell 10,10 starts at
  // line (10 * side + 10) * 12.
  auto boxOf = [&](int i, int j) { return &capture.lines()[static_cast<size_t>((i * side + j) * 12)]; };
  struct Case {
    int i, j;
    engine::Color color;
  } cases[] = {
      {0, 0, Core::NodeColor::empty},       {9, 11, Core::NodeColor::building}, {10, 10, Core::NodeColor::building},
      {12, 10, Core::NodeColor::empty},     {20, 20, Core::NodeColor::empty},   {30, 29, Core::NodeColor::neighbour},
      {30, 30, Core::NodeColor::neighbour},
  };
  for (const Case& c : cases) {
    const engine::DebugLine* box = boxOf(c.i, c.j);
    for (int e = 0; e < 12; ++e) EXPECT_EQ(box[e].color, c.color) << c.i << "," << c.j;
    // The bounds start far outside the grid so that the first corner replaces them.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (int e = 0; e < 12; ++e)
      for (engine::Vector3 p : {box[e].start, box[e].end}) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
      }
    // Each box is 0.95 wide and centred on its cell: cell 10 spans 9.525 to 10.475, which leaves a
    // gap of 0.05 to the next box.
    EXPECT_NEAR(minX, c.i - 0.475f, 1e-5f);
    EXPECT_NEAR(maxX, c.i + 0.475f, 1e-5f);
    EXPECT_NEAR(maxY - minY, 0.05f, 1e-5f);
  }
}

// The running village with the developer switch on (set where the developer
// sets it, on the preload screen), or off.
class VillageDebugToolsTest : public VillageSceneFixture {
 protected:
  // The first step brings up the preload screen, and the toggle must be set there, before loading
  // finishes and the village's tools start and look at the switch. After full progress, 150 more
  // frames pass before the village is used.
  void StartWithSwitch(bool on) {
    Install(true);
    app.Step();
    Core::PreloadManager* preload = Core::PreloadManager::Instance();
    ASSERT_TRUE(preload && preload->mapDataDebuggerToggle);
    preload->mapDataDebuggerToggle->setIsOn(on);
    ASSERT_TRUE(StepUntil([&] { return Reported("progress 1.00"); }));
    Frames(150);
    ASSERT_NE(Village(), nullptr);
  }
  // Inactive objects are searched too, so a null means the tool is gone and not merely hidden.
  TestAddBuilding* Adder() const { return Village()->FindObjectOfType<TestAddBuilding>(true); }
  Global::Data::BuildingDynamicDataProvider& Map() {
    return *Service<Global::Data::GameDataContainer>()->userBuildingDynamicDataProvider;
  }
  InVillage::Map::GameGrid& Grid() { return In<InVillage::Map::GameGrid>(); }
  // Compares pointers, not contents: a different record with the same kind and cell does not count
  // as this one.
  bool Listed(const BuildingContentPtr& r) {
    const auto& list = *Map().BuildingMapData().content;
    return std::find(list.begin(), list.end(), r) != list.end();
  }
  // The saved file's records of a kind id.
  std::vector<engine::Json> Saved(int id) {
    // Reads the file from disk on each call, so a change made only in memory does not show here.
    engine::Json map = engine::Json::parse(ReadText(File("BuildingMapData")));
    std::vector<engine::Json> out;
    // Copied out, because the pointers lead into the local document, which ends with this call.
    for (engine::Json* r : Records(map, id)) out.push_back(*r);
    return out;
  }
  // One press and release of the primary button with a key held.
  void PressWithKey(engine::KeyCode key, Cell cell) {
    // The key stays down for the whole tap, since the tool acts on the pair. The last step lets
    // the release be seen before the next press.
    engine::InputFeed::Key(key, true);
    Tap(cell);
    engine::InputFeed::Key(key, false);
    app.Step(1.0f / 60);
  }
  // A wall put at `cell` with C, then accepted.
  VillageBuilding* PlaceWall(Cell cell) {
    PressWithKey(engine::KeyCode::C, cell);
    std::vector<VillageBuilding*> placed = Adder()->Buildings();
    // Gives null unless the tool holds exactly one building, so this works for the first wall of a
    // test and also fails when the cell was taken.
    if (placed.size() != 1) return nullptr;
    placed[0]->GetComponent<InGameUI::UIBuildButtonsManager>()->AcceptButtonOnClick();
    Frames(5);
    return placed[0];
  }

  const Cell freeCell{33, 40};
};

TEST_F(VillageDebugToolsTest, SwitchedOffNoToolStaysAfterStart) {
  StartWithSwitch(false);
  EXPECT_EQ(Village()->FindObjectOfType<TestBuildingDataDebugger>(true), nullptr);
  EXPECT_EQ(Adder(), nullptr);
  EXPECT_EQ(Village()->FindObjectOfType<VillageMapDebugVisualizer>(true), nullptr);
}

TEST_F(VillageDebugToolsTest, SwitchedOnTheDebuggerChecksEveryKindWithCreationConditions) {
  StartWithSwitch(true);
  auto* debugger = Village()->FindObjectOfType<TestBuildingDataDebugger>(true);
  ASSERT_NE(debugger, nullptr);
  const auto& c =
      Service<Global::Data::GameDataContainer>()->buildingStaticDataProvider->Data().buildingCreationConditions;
  // The debugger's list must have one entry for each creation condition of the five categories.
  // The ids below are then spot checks that the right kinds are in it.
  const size_t kinds = c.armyBuildingConditions.size() + c.defenceBuildingConditions.size() +
                       c.resourcesBuildingConditions.size() + c.trapsBuildingConditions.size() +
                       c.wallBuildingConditions.size();
  ASSERT_EQ(debugger->buildingsData.size(), kinds);
  std::vector<int> ids;
  for (const auto* kind : debugger->buildingsData) ids.push_back(kind->id);
  for (int id : {kBarracks, kArmyCamp, kWall, kBomb, kGoldStorage})
    EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
  // The starter village breaks no limit.
  EXPECT_EQ(debugger->messageText->text, "Son hamlelerini not al bug geldi!\nTown Hall Level : 1\n");
  EXPECT_FALSE(debugger->panel->activeSelf());

  ASSERT_NE(Adder(), nullptr);
  ASSERT_NE(Adder()->typeData, nullptr);
  // The adder comes with the wall as its chosen kind, which is what C places in the tests below.
  EXPECT_EQ(Adder()->typeData->id, kWall);
  // The view draws the scene's own grid.
  auto* view = Village()->FindObjectOfType<VillageMapDebugVisualizer>(true);
  ASSERT_NE(view, nullptr);
  engine::DebugDrawCapture capture;
  view->VisualizeForMapGrid();
  const Cell hall = CellOf(Building(kHall));
  // The same order as in the grid view test: x picks the row of boxes and y the box in it, twelve
  // lines each. Checking the first line is enough here, as the box itself is tested there.
  const size_t box = static_cast<size_t>(hall.x * Grid().GetMapGrid().MapGridSizeY() + hall.y) * 12;
  ASSERT_LT(box, capture.lines().size());
  EXPECT_EQ(capture.lines()[box].color, Core::NodeColor::building);
}

TEST_F(VillageDebugToolsTest, CPlacesNothingOnATakenCellAndAWallInPlacementOnAFreeOne) {
  StartWithSwitch(true);
  const Cell hallCell = CellOf(Building(kHall));
  // Counted before the press, so a building made on the taken cell but missing from the tool's
  // list would still be noticed.
  const size_t before = Buildings().size();
  PressWithKey(engine::KeyCode::C, hallCell);
  EXPECT_TRUE(Adder()->Buildings().empty());
  EXPECT_EQ(Buildings().size(), before);

  // A press without the key is play, not the tool.
  ASSERT_TRUE(Grid().CanBuildableNodes(freeCell, 1));
  Tap(freeCell);
  EXPECT_TRUE(Adder()->Buildings().empty());

  PressWithKey(engine::KeyCode::C, freeCell);
  ASSERT_EQ(Adder()->Buildings().size(), 1u);
  VillageBuilding* wall = Adder()->Buildings()[0];
  EXPECT_EQ(wall->GetMidPoint(), freeCell);
  EXPECT_EQ(wall->buildingTypeData->id, kWall);
  auto* movement = wall->GetComponent<InVillage::Buildings::VillageBuildingMovementController>();
  ASSERT_NE(movement, nullptr);
  EXPECT_TRUE(movement->IsNewBuilding()) << "in placement until its accept";
  const BuildingContentPtr record = wall->SharedData()->DynamicData;
  // Until the accept, the record belongs to the building alone and the map does not list it.
  EXPECT_FALSE(Listed(record));
  // The wall must hold the map's own hall record, not a copy, or it would miss later changes of
  // the hall.
  EXPECT_EQ(wall->SharedData()->TownHallDynamicData.get(), Map().BuildingMapData().GetHallData().get());

  // The accept confirms it as a bought wall: on the grid, recorded with its
  // build date, written. The construction runner starts from this accept
  // (the building's OnCompleteBuild); once the wall template carries it, its
  // running job belongs in this check too.
  const size_t savedWalls = Saved(kWall).size();
  wall->GetComponent<InGameUI::UIBuildButtonsManager>()->AcceptButtonOnClick();
  Frames(5);
  EXPECT_FALSE(movement->IsNewBuilding());
  EXPECT_TRUE(Listed(record));
  EXPECT_FALSE(record->commonContent.buildDate.empty());
  EXPECT_FALSE(Grid().CanBuildableNodes(freeCell, 1));
  EXPECT_EQ(Saved(kWall).size(), savedWalls + 1);
}

TEST_F(VillageDebugToolsTest, RRemovesTheBuildingsOwnRecordAndFreesItsCells) {
  StartWithSwitch(true);
  VillageBuilding* wall = PlaceWall(freeCell);
  ASSERT_NE(wall, nullptr);
  const BuildingContentPtr record = wall->SharedData()->DynamicData;
  ASSERT_TRUE(Listed(record));
  // A saved trap on the same cell, ahead of the wall in the map.
  const BuildingContentPtr trap = Record(kBomb, 1, freeCell);
  auto& list = *Map().BuildingMapData().content;
  // The trap is put in by hand, in memory only: it is neither on the grid nor in the file yet. A
  // removal that searched the map by cell would meet it before the wall.
  list.insert(list.begin() + 1, trap);
  const size_t savedWalls = Saved(kWall).size();

  // Out of reach: more than 2 cells away.
  PressWithKey(engine::KeyCode::R, {freeCell.x + 3, freeCell.y});
  EXPECT_EQ(Adder()->Buildings().size(), 1u);

  engine::WeakRef<VillageBuilding> gone(wall);
  // This presses at 34,41, one cell off both ways, so R takes a building within reach and needs no
  // exact hit.
  PressWithKey(engine::KeyCode::R, {freeCell.x + 1, freeCell.y + 1});
  Frames(5);
  EXPECT_FALSE(gone);
  EXPECT_TRUE(Adder()->Buildings().empty());
  EXPECT_FALSE(Listed(record));
  EXPECT_TRUE(Listed(trap)) << "the trap sharing the cell keeps its record";
  // Free although the trap's record names this cell, because the trap was never put on the grid.
  EXPECT_TRUE(Grid().CanBuildableNodes(freeCell, 1));
  EXPECT_EQ(Saved(kWall).size(), savedWalls - 1);
  // The trap was added in memory only, so finding it in the file shows that R wrote the whole
  // current map.
  EXPECT_EQ(Saved(kBomb).size(), 1u);
}

// The hall is found by its id, not by its place in the map.
TEST_F(VillageDebugToolsTest, ClearMapKeepsTheTownHallAloneAndWritesTheMap) {
  StartWithSwitch(true);
  auto& list = *Map().BuildingMapData().content;
  const BuildingContentPtr hall = Map().BuildingMapData().GetHallData();
  ASSERT_NE(hall, nullptr);
  // Moves the first record to the end, so that keeping whatever comes first would keep the wrong
  // building.
  std::rotate(list.begin(), list.begin() + 1, list.end());
  ASSERT_NE(list.front(), hall);
  // Taken now, because the storage is gone after the clear and its cell is needed to check the
  // grid.
  const Cell storageCell = CellOf(Building(kGoldStorage));
  // A copy of the map taken earlier shares its list.
  const Global::Data::BuildingMapDynamicData earlier = Map().BuildingMapData();

  Adder()->ClearMap();
  Frames(5);
  ASSERT_EQ(Map().BuildingMapData().content->size(), 1u);
  EXPECT_EQ(Map().BuildingMapData().content->front().get(), hall.get());
  EXPECT_EQ(earlier.content->size(), 1u);
  std::vector<VillageBuilding*> standing;
  for (VillageBuilding* b : Buildings())
    if (!b->gameObject()->IsDestroyRequested()) standing.push_back(b);
  ASSERT_EQ(standing.size(), 1u);
  EXPECT_EQ(standing[0]->SharedData()->DynamicData.get(), hall.get());
  // The tool's own list must end up with just the hall, and with the standing building itself.
  ASSERT_EQ(Adder()->Buildings().size(), 1u);
  EXPECT_EQ(Adder()->Buildings()[0], standing[0]);
  // The grid has to follow the map: the hall's cell stays taken and the storage's cell is free
  // again.
  EXPECT_FALSE(Grid().CanBuildableNodes(hall->commonContent.GetMidPoint(), 1));
  EXPECT_TRUE(Grid().CanBuildableNodes(storageCell, 1));

  engine::Json saved = engine::Json::parse(ReadText(File("BuildingMapData")));
  ASSERT_EQ(saved["content"].size(), 1u);
  EXPECT_EQ(saved["content"][0]["commonContent"]["buildingId"], kHall);
}

TEST_F(VillageDebugToolsTest, WriteDataCopiesThePlayersRecordsIntoTheFirstLoginMap) {
  StartWithSwitch(true);
  // A wall is added first, so the player's map differs from the starter one and the copy has
  // something new to carry.
  ASSERT_NE(PlaceWall(freeCell), nullptr);
  TestAddBuilding* adder = Adder();
  ASSERT_NE(adder->data, nullptr);
  adder->WriteData();
  const auto& player = Map().BuildingMapData();
  const auto& first = adder->data->MapData();
  // Equal contents are only half of it. The loop below checks that each record, and its resources
  // part where there is one, is a separate object; copying the pointers would pass here and fail
  // there.
  EXPECT_EQ(first.ToJson(), player.ToJson());
  ASSERT_EQ(first.content->size(), player.content->size());
  for (size_t i = 0; i < player.content->size(); ++i) {
    EXPECT_NE((*first.content)[i].get(), (*player.content)[i].get());
    if ((*player.content)[i]->resourcesContent) {
      EXPECT_NE((*first.content)[i]->resourcesContent.get(), (*player.content)[i]->resourcesContent.get());
    }
  }
  // Play goes on changing the player's records only.
  player.content->front()->commonContent.level = 7;
  EXPECT_EQ(first.content->front()->commonContent.level, 1);
}

}  // namespace
