/*
 * Drives the village building spawner through a small scene made by the fixture, with the two
 * outside services replaced by fakes. A test loads JSON records into the provider, loads the scene
 * and steps the app once, and the spawner turns those records into objects. The objects come from
 * recording templates whose parts write their steps to one shared log, where the fake currency
 * writes too, so the order across both can be compared. Tests then raise events on the scene's hub
 * and read the outcome from the log, the grid, the console and the saved JSON.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/di/Container.h"
#include "engine/platform/Json.h"
#include "engine/platform/Prefabs.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/container/ObstacleCreator.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/village/buildings/BuildingDataRecorder.h"
#include "game/village/buildings/BuildingSharedData.h"
#include "game/village/buildings/BuildingSpawner.h"
#include "game/village/buildings/IVillageCurrencyHook.h"
#include "game/village/buildings/IVillageHutRegistry.h"
#include "game/village/buildings/InVillageBuildingPrefabData.h"
#include "game/village/buildings/VillageBuilding.h"
#include "game/village/hubs/MapInputAction.h"
#include "game/village/map/GameGrid.h"
#include "tests/game/village/RecordingPart.h"
#include "tests/game/village/VillageFixture.h"

using Global::Data::BuildingContentDynamicData;
using Global::Data::BuildingContentPtr;
using Global::Data::BuildingDynamicDataProvider;
using InVillage::MapInputAction;
using InVillage::Buildings::BuildingSpawner;
using InVillage::Buildings::VillageBuilding;

namespace {

// The log pointer starts null and both methods use it unchecked, so SetUp must set it before a
// scene can call the fake.
struct FakeCurrency : InVillage::Buildings::IVillageCurrencyHook {
  void RaiseUpdateCurrencies() override { log->push_back("currency:refresh"); }
  void UpdateStolenCurrencies() override { log->push_back("currency:stolen"); }
  std::vector<std::string>* log = nullptr;
};

// Counts calls without looking at the building. The fixture owns it, so the count runs on across
// scene loads.
struct FakeHuts : InVillage::Buildings::IVillageHutRegistry {
  void AssignHut(VillageBuilding*) override { ++count; }
  int count = 0;
};

// Makes one record as JSON text. Mind the argument order: the unique id comes after the position,
// so Rec(50, 33, 33, 1) is building 50 at (33, 33) with unique id 1, level 1 and both dates empty.
// buildDate is pasted in unescaped and must hold no quotes or backslashes.
std::string Rec(int id, int x, int z, int uniqueId, int level = 1, const std::string& buildDate = "") {
  return R"({"commonContent":{"positionX":)" + std::to_string(x) + R"(,"positionZ":)" + std::to_string(z) +
         R"(,"level":)" + std::to_string(level) + R"(,"uniqueId":)" + std::to_string(uniqueId) + R"(,"buildingId":)" +
         std::to_string(id) + R"(,"buildDate":")" + buildDate + R"(","upgradeDate":""}})";
}

class SpawnerTest : public VillageFixture {
 protected:
  void SetUp() override {
    VillageFixture::SetUp();
    currency.log = &log;
    // The provider belongs to the test and not to the scene, so its records and its listeners live
    // through a scene reload.
    provider = engine::AssetDatabase::Current().Create<BuildingDynamicDataProvider>("Map");
    prefabs =
        &Load<InVillage::Buildings::InVillageBuildingPrefabData>(InVillage::VillageDataPaths::BuildingPrefabDataPath);
    // Walls have type data but, here, no template.
    std::erase_if(prefabs->buildings, [](const auto& e) { return e.id == 40; });
    // Runs after id 40 was erased, so that id gets no factory while its type data can still be
    // looked up.
    for (const auto& entry : prefabs->buildings) {
      const int id = entry.id;
      // The id is captured by value because the factory runs later, when a building is spawned and
      // the loop variable is gone.
      engine::Prefabs::Register(entry.prefab.name, [this, id](engine::Transform* parent) {
        return MakeTemplate(parent, &Types().GetTypeData(id), Types().GetTypeData(id).typeEnumInfo);
      });
    }
    // Obstacle templates share one tag and start with no type data; the spawner has to supply it.
    for (const auto& entry : prefabs->obstacles)
      engine::Prefabs::Register(
          entry.obstacle.name, [this](engine::Transform* parent) { return MakeTemplate(parent, nullptr, "obstacle"); });
    // Registering only stores the builder. It runs on each load of the scene, so a reload gets new
    // objects wired to the same fixture data.
    engine::SceneManager::Register("VillageTest", 2, [this](engine::Scene& scene) { Build(scene); });
  }

  // Stands in for a prefab: a building with a part that records its steps under the tag. The tag
  // is also the object's name, which is how tests tell the objects apart. A null type is allowed
  // and is what obstacles pass.
  engine::GameObject* MakeTemplate(engine::Transform* parent, const Global::Data::BuildingTypeData* type,
                                   const std::string& tag) {
    auto* go = engine::GameObject::Create(tag, parent);
    go->AddComponent<VillageBuilding>()->buildingTypeData = type;
    auto* part = go->AddComponent<RecordingPart>();
    part->log = &log;
    part->tag = tag;
    return go;
  }

  // Puts the data container and the spawner with its recorder into the scene, then adds the
  // bindings. The container is bound from the hierarchy, so its object has to be part of the
  // scene.
  void Build(engine::Scene& scene) {
    auto* data = engine::GameObject::Create("GameData")->AddComponent<Global::Data::GameDataContainer>();
    data->userBuildingDynamicDataProvider = provider;
    auto* go = engine::GameObject::Create("Village");
    auto* spawner = go->AddComponent<BuildingSpawner>();
    spawner->prefabData = prefabs;
    spawner->dataProvider = provider;
    spawner->staticDataWriter = &Tables();
    spawner->typeDataProvider = &Types();
    go->AddComponent<InVillage::Buildings::BuildingDataRecorder>();
    scene.AddInstaller([this](engine::di::Container& c) {
      // The hub and the grid are made by each scene's own container, so a reload starts with fresh
      // ones. The two fakes below are bound as instances of the fixture and are shared by all
      // loads.
      c.Bind<MapInputAction>().AsSingle().NonLazy();
      c.Bind<InVillage::Map::GameGrid>().AsSingle().NonLazy();
      c.Bind<InVillage::Buildings::IVillageCurrencyHook>().FromInstance(&currency).AsSingle();
      c.Bind<InVillage::Buildings::IVillageHutRegistry>().FromInstance(&huts).AsSingle();
      c.Bind<Global::Data::GameDataContainer>().FromComponentInHierarchy().AsSingle();
      c.Bind<Global::Data::ObstacleCreator>().AsSingle();
    });
  }

  // Takes the records joined by commas, without the brackets. The provider must be filled before
  // the scene loads, because the spawner builds from what it finds there; the step then lets the
  // asynchronous load finish.
  void LoadVillage(const std::string& records) {
    provider->LoadDataJson(R"({"content":[)" + records + "]}");
    engine::SceneManager::LoadSceneAsync("VillageTest");
    app.Step();
  }
  // Looked up anew on each call, as are the helpers below, so after a reload they give the new
  // scene's objects. They dereference without a check and need a loaded village.
  engine::Scene* Village() const { return engine::SceneManager::GetSceneByName("VillageTest"); }
  MapInputAction& Hub() const { return *Village()->container()->Resolve<MapInputAction>(); }
  InVillage::Map::GameGrid& Grid() const { return *Village()->container()->Resolve<InVillage::Map::GameGrid>(); }
  BuildingSpawner& Spawner() const { return *Village()->FindObjectOfType<BuildingSpawner>(); }
  // Keeps the lines that contain the step anywhere and, whatever the step, those that begin with
  // "currency:". With ":load", "Hut:load(20,20)" and "currency:stolen" stay while "Cannon:shared"
  // is dropped, so the currency calls can be placed among the loads.
  std::vector<std::string> Logged(const std::string& step) const {
    std::vector<std::string> out;
    for (const auto& l : log)
      if (l.find(step) != std::string::npos || l.rfind("currency:", 0) == 0) out.push_back(l);
    return out;
  }
  // Counts in the serialized save and not in the list in memory, so a record lost while writing
  // would show.
  size_t SavedRecords() const { return engine::Json::parse(provider->GetDataJson())["content"].size(); }

  std::vector<std::string> log;
  FakeCurrency currency;
  FakeHuts huts;
  BuildingDynamicDataProvider* provider = nullptr;
  InVillage::Buildings::InVillageBuildingPrefabData* prefabs = nullptr;
};

TEST_F(SpawnerTest, RebuildsHutsThenBuildingsThenObstaclesThenTakesTheLootLast) {
  // The records are deliberately out of building order: the hall first, the huts last and the
  // obstacles apart. Seven records give six load lines, as id 20 gets no object.
  LoadVillage(Rec(50, 33, 33, 1) + "," + Rec(70, 5, 5, 2) + "," + Rec(20, 10, 10, 3) + "," + Rec(2, 28, 38, 4) + "," +
              Rec(71, 40, 40, 5) + "," + Rec(90, 20, 20, 6) + "," + Rec(90, 24, 20, 7));
  // The huts first, so the jobs the others resume find their builders.
  EXPECT_EQ(Logged(":load"),
            (std::vector<std::string>{"Hut:load(20,20)", "Hut:load(24,20)", "TownHall:load(33,33)",
                                      "GoldCollector:load(28,38)", "currency:refresh", "obstacle:load(5,5)",
                                      "obstacle:load(40,40)", "currency:stolen"}));
  EXPECT_EQ(huts.count, 2);
  // The obstacle template takes the kind given at spawn.
  std::vector<int> obstacleIds;
  // The template's type was null, so the ids read here can only have come from the spawn.
  for (auto* b : Village()->FindObjectsOfType<VillageBuilding>())
    if (b->gameObject()->name() == "obstacle") obstacleIds.push_back(b->buildingTypeData->id);
  EXPECT_EQ(obstacleIds, (std::vector<int>{70, 71}));
  EXPECT_EQ(SavedRecords(), 7u) << "the trap record stays in the map and its save";
  EXPECT_TRUE(Grid().CanBuildableNodes({10, 10}, 1)) << "no trap object marks the grid";
}

TEST_F(SpawnerTest, OutOfModelRecordsAreReportedNotBuiltAndKeptInEverySave) {
  // Opened before the load, since the errors are raised while the scene builds.
  engine::ConsoleCapture console;
  // Only unique ids 1 and 8 can be built; each of the other nine has one thing wrong with it. (65,
  // 65) is still within the 66 by 66 cells that the full map test fills, yet id 3 is refused
  // there.
  LoadVillage(Rec(50, 33, 33, 1) + "," + Rec(3, 65, 65, 2) + "," + Rec(10, 20, 20, 3, 99) + "," +
              Rec(10, 24, 20, 4, 1, "not a date") + "," + Rec(40, 30, 30, 5) + "," + Rec(59, 12, 12, 6) + "," +
              Rec(77, 70, 3, 7) + "," + Rec(10, 28, 20, 8) + "," +
              // Positions at the ends of int and a date whose distance from now overflows.
              Rec(10, std::numeric_limits<int>::min(), 20, 9) + "," +
              Rec(10, std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), 10) + "," +
              Rec(10, 36, 20, 11, 1, "12/31/9999 23:59:59"));
  EXPECT_EQ(Logged(":load"), (std::vector<std::string>{"TownHall:load(33,33)", "Cannon:load(28,20)", "currency:refresh",
                                                       "currency:stolen"}));
  const auto errors = console.Messages(engine::LogType::Error);
  const auto outside = std::count_if(errors.begin(), errors.end(), [](const std::string& m) {
    return m.find("Building record outside the model") != std::string::npos;
  });
  // Eleven records less the two built. An exact count also shows that no bad record is reported
  // twice and that one bad record does not stop those after it.
  EXPECT_EQ(outside, 9);
  EXPECT_TRUE(console.Contains(engine::LogType::Error, "off the grid"));
  EXPECT_TRUE(console.Contains(engine::LogType::Error, "level 99"));
  EXPECT_TRUE(console.Contains(engine::LogType::Error, "'not a date'"));
  EXPECT_TRUE(console.Contains(engine::LogType::Error, "position (-2147483648, 20) is off the grid"));
  EXPECT_TRUE(console.Contains(engine::LogType::Error, "'12/31/9999 23:59:59' is too far from now"));
  EXPECT_TRUE(console.Contains(engine::LogType::Error, "building id 40 has no template"));
  EXPECT_TRUE(console.Contains(engine::LogType::Error, "\"uniqueId\":6")) << "the record itself is shown";
  EXPECT_EQ(SavedRecords(), 11u);

  // A later save (a new building is recorded) still writes every record.
  auto added = std::make_shared<BuildingContentDynamicData>();
  // Only the building id is set; the unique id is left for the recorder to give.
  added->commonContent.buildingId = 2;
  Hub().OnCompleteNewBuildBuilding.Invoke(added);
  EXPECT_EQ(SavedRecords(), 12u);
  // Ids 1 to 11 are taken, so the new record gets 12. It is written into the very object the test
  // passed in.
  EXPECT_EQ(added->commonContent.uniqueId, 12);
  // The unreadable date goes back into the save as the text it was, neither cleared nor replaced.
  EXPECT_NE(provider->GetDataJson().find("not a date"), std::string::npos);
}

TEST_F(SpawnerTest, ANewPurchaseTakesTheNearestFreeCellAndReplacesAnUnconfirmedOne) {
  LoadVillage(Rec(50, 33, 33, 1));
  Grid().BuildProcess({20, 20}, Types().GetTypeData(2));  // a collector stands at (20, 20)
  // Drops the lines of the load, so the exact comparison below sees the purchase alone.
  log.clear();
  std::vector<engine::Vector2Int> spawned;
  int cancels = 0;
  listeners.push_back(
      Hub().OnSpawnNewBuilding.Add([&](InVillage::Buildings::BuildingSharedData* shared, engine::Vector2Int at) {
        // Checked inside the callback, while the shared data is at hand; the position is kept for
        // the checks after the raise.
        EXPECT_EQ(shared->DynamicData->commonContent.buildingId, 10);
        spawned.push_back(at);
      }));
  listeners.push_back(Hub().OnCancelBuildingBuild.Add([&] { ++cancels; }));

  // Asks for the cell just occupied, so the building has to go somewhere else.
  Hub().OnPointerDownEventForBuild.Invoke(10, engine::Vector2Int{20, 20});
  // Stops the test when nothing was spawned, because the lines below index the first entry.
  ASSERT_EQ(spawned.size(), 1u);
  // Still buildable after the spawn: a building in placement does not occupy the grid before it is
  // confirmed.
  EXPECT_TRUE(Grid().CanBuildableNodes(spawned[0], 3));
  VillageBuilding* first = Spawner().BuildProcessingBuilding();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetMidPoint(), spawned[0]);
  // The part gets its shared data before its build step, so the step can rely on it.
  EXPECT_EQ(log, (std::vector<std::string>{"Cannon:shared", "Cannon:build(" + std::to_string(spawned[0].x) + "," +
                                                                std::to_string(spawned[0].y) + ")"}));

  // The first building is replaced below and destroyed at a later step, so a weak reference is
  // used to ask about it after that.
  engine::WeakRef<VillageBuilding> firstRef(first);
  Hub().OnPointerDownEventForBuild.Invoke(10, engine::Vector2Int{40, 40});
  // Counted over both purchases: the first had nothing to cancel and raised none.
  EXPECT_EQ(cancels, 1);
  EXPECT_TRUE(firstRef->gameObject()->IsDestroyRequested());
  ASSERT_NE(Spawner().BuildProcessingBuilding(), nullptr);
  // This cell is free, so the building stands exactly where it was asked for.
  EXPECT_EQ(Spawner().BuildProcessingBuilding()->GetMidPoint(), (engine::Vector2Int{40, 40}));

  // Confirmation is recorded and the spawner forgets the building in placement.
  Hub().OnCompleteNewBuildBuilding.Invoke(Spawner().BuildProcessingBuilding()->SharedData()->DynamicData);
  EXPECT_EQ(Spawner().BuildProcessingBuilding(), nullptr);
  // The hall and the confirmed cannon. The replaced one was never confirmed and left no record.
  EXPECT_EQ(SavedRecords(), 2u);
  // Destruction was only requested so far; the step carries it out.
  app.Step();
  EXPECT_FALSE(firstRef.alive());
}

TEST_F(SpawnerTest, APurchaseOnAFullMapBuildsNothing) {
  LoadVillage(Rec(50, 33, 33, 1));
  // Occupies all 66 by 66 cells one by one, straight on the grid. Type 40 serves although it has
  // no template here, because only its type data is used.
  for (int x = 0; x < 66; ++x)
    for (int z = 0; z < 66; ++z) Grid().BuildProcess({x, z}, Types().GetTypeData(40));
  engine::ConsoleCapture console;
  Hub().OnPointerDownEventForBuild.Invoke(10, engine::Vector2Int{20, 20});
  EXPECT_TRUE(console.Contains(engine::LogType::Error, "Map is full"));
  EXPECT_EQ(Spawner().BuildProcessingBuilding(), nullptr);
}

TEST_F(SpawnerTest, AFinishedMoveReplacesTheRecordWithItsId) {
  LoadVillage(Rec(50, 33, 33, 1) + "," + Rec(2, 28, 38, 4));
  // A separate copy of the second record, with unique id 4 at index 1. Neither the address nor the
  // index leads back to the old record, only the id does.
  auto moved = std::make_shared<BuildingContentDynamicData>(*provider->BuildingMapData().content->at(1));
  moved->commonContent.positionX = 12;
  int saves = 0;
  listeners.push_back(provider->OnDataUpdated().Add([&] { ++saves; }));
  Hub().OnCompleteTransportBuildingToData.Invoke(moved);
  // Compares pointers: the slot now holds the object passed in, at the same place in the list.
  EXPECT_EQ(provider->BuildingMapData().content->at(1), moved);
  EXPECT_EQ(saves, 1);

  engine::ConsoleCapture console;
  // No record has unique id 77, so there is nothing to replace, and the record must not be
  // appended either.
  auto stranger = std::make_shared<BuildingContentDynamicData>();
  stranger->commonContent.uniqueId = 77;
  Hub().OnCompleteTransportBuildingToData.Invoke(stranger);
  EXPECT_EQ(console.Count(engine::LogType::Error), 1u) << "reported, the map unchanged";
  EXPECT_EQ(SavedRecords(), 2u);
}

TEST_F(SpawnerTest, ASecondLoadLeavesNoListenerOfTheFirst) {
  LoadVillage(Rec(50, 33, 33, 1) + "," + Rec(2, 28, 38, 4));
  // Good only until the reload below; the sizes are copied out first for that reason.
  MapInputAction* firstHub = &Hub();
  const size_t builds = firstHub->OnPointerDownEventForBuild.size();
  const size_t completes = firstHub->OnCompleteNewBuildBuilding.size();
  const size_t moves = firstHub->OnCompleteTransportBuildingToData.size();
  EXPECT_EQ(builds, 1u);
  EXPECT_EQ(completes, 2u) << "the recorder and the spawner";
  // The provider outlives the scene, so listeners that a closed scene failed to remove would pile
  // up here.
  const size_t dataListeners = provider->OnDataUpdated().size();

  log.clear();
  // Loads the scene directly and not through LoadVillage, so the provider keeps its records and
  // the only change is the new scene.
  engine::SceneManager::LoadSceneAsync("VillageTest");
  app.Step();
  MapInputAction& second = Hub();
  EXPECT_EQ(second.OnPointerDownEventForBuild.size(), builds);
  EXPECT_EQ(second.OnCompleteNewBuildBuilding.size(), completes);
  EXPECT_EQ(second.OnCompleteTransportBuildingToData.size(), moves);
  EXPECT_EQ(second.OnCancelBuildingBuild.size(), 1u);
  EXPECT_EQ(provider->OnDataUpdated().size(), dataListeners);
  // One set of two buildings; objects left from the first load would make it four.
  EXPECT_EQ(Village()->FindObjectsOfType<VillageBuilding>().size(), 2u);
  EXPECT_EQ(Logged(":load"), (std::vector<std::string>{"TownHall:load(33,33)", "GoldCollector:load(28,38)",
                                                       "currency:refresh", "currency:stolen"}));

  // One raise on the new hub reaches one spawner and one recorder.
  auto added = std::make_shared<BuildingContentDynamicData>();
  second.OnCompleteNewBuildBuilding.Invoke(added);
  EXPECT_EQ(SavedRecords(), 3u);
}

}  // namespace

TEST_F(SpawnerTest, EveryBuildingGetsTheTownHallWhereverItStandsInTheMap) {
  // The hall stands between two other records, so a spawner that gave each building the hall only
  // once it came to it would leave the collector without one.
  LoadVillage(Rec(2, 28, 38, 1) + "," + Rec(50, 33, 33, 2, 3) + "," + Rec(90, 20, 20, 3));
  const BuildingContentPtr hall = provider->BuildingMapData().content->at(1);
  const auto buildings = Village()->FindObjectsOfType<VillageBuilding>();
  ASSERT_EQ(buildings.size(), 3u);
  for (auto* b : buildings) {
    ASSERT_NE(b->SharedData(), nullptr);
    // Pointer equality: every building, the hall included, shares the one record in the map, so a
    // later change to the hall is seen by all.
    EXPECT_EQ(b->SharedData()->TownHallDynamicData, hall) << b->gameObject()->name();
  }
}
