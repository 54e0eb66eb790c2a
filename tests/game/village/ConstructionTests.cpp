// The construction runner on the hand-stepped clock: the bar starts full and
// loses a share a second, the end comes once (timer, record date, gem
// finish, manual finish, no build time) with the builder home, the date
// cleared after the parts heard it, the hub told, the map written; a
// storage's end recomputes the capacities; a new wall starts at its end.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/core/notifications/UIImageFiller.h"
#include "game/core/timers/TimerCounter.h"
#include "game/data/types/BuildingKinds.h"
#include "game/village/buildings/IVillageWall.h"
#include "game/village/buildings/UIBuildProcessManager.h"
#include "game/village/buildings/VillageBuildingPart.h"
#include "game/village/economy/VillageGoldStorage.h"
#include "tests/game/village/EconomyFixture.h"

namespace {

using Global::Data::BuildingCategory;
using Global::Data::BuildingResources;
using InVillage::Buildings::UIBuildProcessManager;

// A part before the runner: what it sees when the construction ends.
class EndProbe : public InVillage::Buildings::VillageBuildingPart {
 public:
  // A newly placed building gets its parts through OnCompleteBuild and a loaded one through
  // LoadInitialize, so listening from both lets the same probe serve the placement and the resume
  // tests.
  void LoadInitialize(engine::Vector2Int) override { Listen(); }
  void OnCompleteBuild() override { Listen(); }
  void Listen() {
    // The date is read while the end event is still running. A runner that cleared it before
    // telling the parts would leave dateDuringEnd empty, which ExpectEndedOnce rejects.
    end = SharedData()->EventData.OnCompleteBuildProcess.Add([this] {
      ++ends;
      dateDuringEnd = SharedData()->DynamicData->commonContent.buildDate;
    });
  }
  int ends = 0;
  std::string dateDuringEnd;
  engine::Subscription end;
};

// Counts starts through the wall interface: a build that ends in play must give one, a resumed one
// none.
class WallProbe : public engine::MonoBehaviour, public InVillage::Buildings::IVillageWall {
 public:
  void OnInitializeWall(InVillage::Buildings::BuildingSharedData*) override { ++starts; }
  int starts = 0;
};

class ConstructionTest : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    // The town hall is only a record in the map's list, while the hut is loaded as a building with
    // no probe or runner on it.
    map->BuildingMapData().content->push_back(Record(kTownHall, 1, 50, 50));
    Load(Record(kHut, 1, 40, 40), nullptr);
    listeners.push_back(upgradeHub->OnBuildingBuildEndAction.Add([this](BuildingCategory, int) { ++hubEnds; }));
    SetBuildTime(BuildingResources::GoldCollector, 60);
  }
  // Changes the first level's row, which the level 1 records here use. The whole time is reset
  // first, so no larger unit is left beside the seconds. Call it before Place or Load, since the
  // construction starts inside them.
  void SetBuildTime(BuildingResources kind, int seconds) {
    auto& common = tables.resourcesBuildingStaticData.resourcesData.at(static_cast<size_t>(kind))
                       .resourcesLevelData.at(0)
                       .buildingCommonContentStaticData;
    common.buildTime = {};
    common.buildTime.seconds = seconds;
  }
  // The probes go on ahead of the runner. With no build time the end comes inside Place, so the
  // probe has to be listening before the runner gets its turn.
  static void Parts(engine::GameObject* go) {
    go->AddComponent<EndProbe>();
    go->AddComponent<WallProbe>();
    UIBuildProcessManager::CreateOn(go);
  }
  // Bought, given its id and record as the placement does, then confirmed.
  VillageBuilding* Place(int id, const std::function<void(engine::GameObject*)>& parts = Parts) {
    VillageBuilding* b = Buy(id, {20, 20}, parts);
    auto record = b->SharedData()->DynamicData;
    // Each placed building gets a fresh id, because a gem finish is addressed by unique id alone.
    record->commonContent.uniqueId = ++nextUniqueId;
    record->commonContent.positionX = 20;
    record->commonContent.positionZ = 20;
    // The map and the building hold the same record, so a date cleared through one is cleared for
    // both.
    map->BuildingMapData().content->push_back(record);
    // Counted just before the confirm, so ExpectEndedOnce allows a single map write over the whole
    // construction. An extra write at its start would fail the check too.
    savesBefore = mapSaves;
    b->OnCompleteBuild();
    return b;
  }
  static UIBuildProcessManager* Runner(VillageBuilding* b) { return b->GetComponent<UIBuildProcessManager>(); }
  static EndProbe* Probe(VillageBuilding* b) { return b->GetComponent<EndProbe>(); }
  static float Bar(VillageBuilding* b) { return Runner(b)->imageFiller->FillAmount(); }
  // The panel is made when a construction first shows it.
  static bool Shown(VillageBuilding* b) { return Runner(b)->panel && Runner(b)->panel->activeInHierarchy(); }
  static const std::string& Date(VillageBuilding* b) { return b->SharedData()->DynamicData->commonContent.buildDate; }
  // Steps n frames of one second, not one frame of n seconds; the long frame has its own case in
  // EveryEndEndsItOnce.
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) app.Step(1.0f);
  }
  // Over once: builder home, date cleared after the parts heard it, hub told, map written.
  void ExpectEndedOnce(VillageBuilding* b) {
    // These are running totals, so calling this again later also proves that nothing ended a
    // second time in between.
    EXPECT_EQ(Probe(b)->ends, 1);
    EXPECT_FALSE(Probe(b)->dateDuringEnd.empty());
    EXPECT_EQ(Date(b), "");
    EXPECT_EQ(hubEnds, 1);
    EXPECT_EQ(workers->WorkingWorkerAmount(), 0);
    EXPECT_FALSE(Runner(b)->IsRunning());
    EXPECT_FALSE(Shown(b));
    EXPECT_EQ(mapSaves, savesBefore + 1);
  }

  int hubEnds = 0;
  int savesBefore = 0;
};

TEST_F(ConstructionTest, ASixtySecondBuildEmptiesItsBarAndEndsAtSixty) {
  VillageBuilding* mine = Place(kGoldCollector);
  EXPECT_FALSE(Date(mine).empty());
  EXPECT_EQ(workers->WorkingWorkerAmount(), 1);
  EXPECT_TRUE(Shown(mine));
  EXPECT_EQ(Bar(mine), 1.0f);

  Ticks(30);
  // Each tick takes 1/60 of the bar, so 30 ticks leave exactly half.
  EXPECT_EQ(Bar(mine), 0.5f);
  Ticks(29);
  // The comparison is exact, so it also fixes the arithmetic: one minus the elapsed share.
  // Dividing the one second left by 60 would round to about 0.0166666675 and fail the literal
  // below.
  EXPECT_EQ(Bar(mine), 1.0f - 59.0f / 60.0f);
  EXPECT_EQ(Bar(mine), 0.0166666508f);
  EXPECT_EQ(Probe(mine)->ends, 0);
  EXPECT_TRUE(Runner(mine)->IsRunning());

  Ticks(1);
  ExpectEndedOnce(mine);
  EXPECT_EQ(mine->GetComponent<WallProbe>()->starts, 1);
  Ticks(5);
  ExpectEndedOnce(mine);
}

TEST_F(ConstructionTest, AResumedBuildStartsFullAndEndsWhenItsTimeIsUp) {
  SetBuildTime(BuildingResources::GoldCollector, 3600);
  auto record = Record(kGoldCollector, 1);
  // 1800 of the 3600 seconds are already gone. The bar still starts at 1 and loses 1/3600 a
  // second, so it reads about 0.833 after 600 ticks, and the build ends at tick 600 + 1199 + 1 =
  // 1800 with the bar near half.
  record->commonContent.buildDate = DateFromNow(-1800);
  VillageBuilding* mine = Load(record, Parts);
  // Load does not set this as Place does, so it is taken by hand once the load is over.
  savesBefore = mapSaves;
  EXPECT_EQ(Bar(mine), 1.0f);
  EXPECT_EQ(workers->WorkingWorkerAmount(), 1);
  Ticks(600);
  EXPECT_EQ(Bar(mine), 1.0f - 600.0f / 3600.0f);
  Ticks(1199);
  EXPECT_TRUE(Runner(mine)->IsRunning());
  Ticks(1);
  ExpectEndedOnce(mine);
  // Saved walls are started by the spawner, not here.
  EXPECT_EQ(mine->GetComponent<WallProbe>()->starts, 0);
}

// A gem finish reaches a construction resumed by the load, once, and never
// a standing neighbour.
TEST_F(ConstructionTest, AGemFinishEndsAResumedBuildOnce) {
  SetBuildTime(BuildingResources::GoldCollector, 3600);
  auto record = Record(kGoldCollector, 1);
  record->commonContent.buildDate = DateFromNow(-1800);
  VillageBuilding* mine = Load(record, Parts);
  VillageBuilding* standing = Load(Record(kGoldCollector, 1, 30, 30), Parts);
  savesBefore = mapSaves;
  const int id = mine->SharedData()->DynamicData->commonContent.uniqueId;
  upgradeHub->OnBuildingGemEndAction(id);
  ExpectEndedOnce(mine);
  upgradeHub->OnBuildingGemEndAction(id);
  // The standing neighbour has a runner but no construction, so even its own id must end nothing;
  // hubEnds has to stay at one.
  upgradeHub->OnBuildingGemEndAction(standing->SharedData()->DynamicData->commonContent.uniqueId);
  ExpectEndedOnce(mine);
  EXPECT_EQ(Probe(standing)->ends, 0);
}

TEST_F(ConstructionTest, ABuildOverWhileClosedIsSimplyReady) {
  auto record = Record(kGoldCollector, 1);
  // One second past the 60 second build time.
  record->commonContent.buildDate = DateFromNow(-61);
  VillageBuilding* mine = Load(record, Parts);
  EXPECT_FALSE(Runner(mine)->IsRunning());
  EXPECT_FALSE(Shown(mine));
  EXPECT_EQ(workers->WorkingWorkerAmount(), 0);
  // No end is run on this path, so the old date stays on the record. A filled date therefore does
  // not mean that a construction is running.
  EXPECT_FALSE(Date(mine).empty());
}

// Every way a construction can end, alone or together, ends it once.
TEST_F(ConstructionTest, EveryEndEndsItOnce) {
  struct Case {
    const char* name;
    std::function<void(VillageBuilding*)> run;
  };
  const std::vector<Case> cases = {
      {"a frame gap longer than the build", [this](VillageBuilding*) { app.Step(100.0f); }},
      {"a gem finish, twice, and the timer after",
       [this](VillageBuilding* b) {
         Ticks(10);
         const int id = b->SharedData()->DynamicData->commonContent.uniqueId;
         // An id that is not this building's must leave its construction running.
         upgradeHub->OnBuildingGemEndAction(id + 1000);
         EXPECT_TRUE(Runner(b)->IsRunning());
         upgradeHub->OnBuildingGemEndAction(id);
         upgradeHub->OnBuildingGemEndAction(id);
         // With the 10 ticks before, this makes 80, well past the 60 at which the timer would have
         // ended it.
         Ticks(70);
       }},
      {"the manual finish, then the timer's end",
       [this](VillageBuilding* b) {
         // The manual finish comes at second 59, so the timer's own end at 60 falls inside the
         // next five ticks.
         Ticks(59);
         Runner(b)->FinishBuildingProcessManuel();
         Ticks(5);
         Runner(b)->FinishBuildingProcessManuel();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The hub count belongs to the fixture and must restart for each case; the probe is new and
    // Place renews savesBefore.
    hubEnds = 0;
    VillageBuilding* mine = Place(kGoldCollector);
    c.run(mine);
    ExpectEndedOnce(mine);
    // Removed at once, not at a later frame, because the next case places its building on the same
    // cell.
    engine::GameObject::DestroyImmediate(mine->gameObject());
  }
}

TEST_F(ConstructionTest, NoBuildTimeEndsAtOnceWithoutABuilderOrPanel) {
  SetBuildTime(BuildingResources::GoldCollector, 0);
  int sentBuilders = 0;
  // A working count of 0 at the end would also fit a builder who was sent and came back. Counting
  // the changes rules that out.
  listeners.push_back(workers->OnChangeWorkerAmount.Add([&] { ++sentBuilders; }));
  VillageBuilding* mine = Place(kGoldCollector);
  ExpectEndedOnce(mine);
  EXPECT_EQ(sentBuilders, 0);
  EXPECT_EQ(Runner(mine)->Timer(), nullptr);
}

TEST_F(ConstructionTest, AStoragesEndRecomputesTheCapacities) {
  SetBuildTime(BuildingResources::GoldStorage, 60);
  SetCurrency(CurrencyType::Gold, 0, 0);
  // The storage part goes on before the runner, as the probes do, so it is there when the end
  // comes.
  VillageBuilding* storage = Place(kGoldStorage, [](engine::GameObject* go) {
    go->AddComponent<InVillage::Buildings::VillageGoldStorage>();
    Parts(go);
  });
  // A storage under construction adds no capacity yet; only its end may raise it.
  EXPECT_EQ(currency->CurrencyData().goldCapacity, 0);
  Runner(storage)->FinishBuildingProcessManuel();
  ExpectEndedOnce(storage);
  EXPECT_GT(currency->CurrencyData().goldCapacity, 0);
}

}  // namespace
