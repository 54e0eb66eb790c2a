// Upgrades on the hand-stepped clock: a request pays, stamps the date, takes
// a builder and counts the next level's time down; the end raises the level
// once, whichever way it comes (timer, record date, gem finish, a query);
// a cancel leaves the level; a load resumes or completes a saved upgrade;
// every change of the record writes the map; the hall waits for its
// requirements.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/analytics/AnalyticsService.h"
#include "game/core/conditions/ConditionGroup.h"
#include "game/core/events/EventBusProvider.h"
#include "game/core/events/VillageEvents.h"
#include "game/core/notifications/ConstNotificationMessages.h"
#include "game/data/types/BuildingKinds.h"
#include "game/data/types/BuildingTypeData.h"
#include "game/village/buildings/NormalBuildingUpgrade.h"
#include "game/village/buildings/TownHallBuildingUpgrade.h"
#include "game/village/buildings/VillageBuildingPart.h"
#include "tests/game/village/EconomyFixture.h"

namespace {

using Global::Data::BuildingCategory;
using InVillage::Buildings::BaseBuildingUpgrade;
using InVillage::Buildings::NormalBuildingUpgrade;
using InVillage::Buildings::TownHallBuildingUpgrade;
using Messages = Notification::ConstNotificationMessages;

// A part before the upgrade part, like the progress panel: it listens from
// its own load step, and may ask the record first, like the scaffolding.
class ProbePart : public InVillage::Buildings::VillageBuildingPart {
 public:
  // Subscribing in the load step is enough to hear a resumed upgrade, because Mine adds this part
  // ahead of the upgrade part and the start is announced in that later part's own load step.
  void LoadInitialize(engine::Vector2Int) override {
    timerStarts = SharedData()->EventData.OnBuildUpgradeStartForTimer.Add(
        [this](int whole, int left) { starts.emplace_back(whole, left); });
    // The answer and the time left are thrown away; the call matters for its side effect, since
    // asking about an overdue upgrade completes it. The upgrade part then loads with the level
    // already raised and the date cleared.
    if (queryOnLoad) {
      int left = 0;
      SharedData()->IsInUpgradeProcess(left);
    }
  }
  // Static because Mine creates the part and loads it in one call, so a test has no instance to
  // configure beforehand. The value outlives a test, which is why SetUp puts it back to false.
  inline static bool queryOnLoad = false;
  std::vector<std::pair<int, int>> starts;
  engine::Subscription timerStarts;
};

// Adds to the economy village a loaded hut, 1000 elixir and a gold collector whose second level
// has a known price and time. Tests load a building with Mine, drive its upgrade part directly or
// by ticking the clock, then compare the record, the balance, the working builders and the count
// of map saves.
class UpgradeTest : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    ProbePart::queryOnLoad = false;
    Load(Record(kHut, 1, 40, 40), nullptr);
    SetCurrency(CurrencyType::Elixir, 1000, 5000);
    // The gold collector's level 2: 100 elixir and 120 s.
    auto& next = Common(BuildingResources::GoldCollector, 2);
    // The row is rewritten in the tables the buildings read, so the expected numbers don't depend
    // on the game's balance data. Clearing buildTime first drops any other unit the row held,
    // leaving exactly 2 minutes, or 120 s.
    next.costStaticData = {{CurrencyType::Elixir, 100}};
    next.buildTime = {};
    next.buildTime.minutes = 2;
    // This listens on the hub and not on one building, so ends gathers the finished upgrades of
    // every building a test loads. A test that runs several in turn has to clear it in between.
    listeners.push_back(upgradeHub->OnBuildingUpgradeEndAction.Add(
        [this](BuildingCategory c, int type, int level) { ends.emplace_back(c, type, level); }));
  }
  using BuildingResources = Global::Data::BuildingResources;
  // Levels count from 1 and rows from 0, so level 2 of the gold collector is
  // resourcesLevelData[1]. The result is a reference into the live tables: assigning to it changes
  // what buildings loaded later will read, and at() throws on a level outside the table.
  Global::Data::BuildingCommonContentStaticData& Common(BuildingResources kind, int level) {
    return tables.resourcesBuildingStaticData.resourcesData.at(static_cast<size_t>(kind))
        .resourcesLevelData.at(static_cast<size_t>(level - 1))
        .buildingCommonContentStaticData;
  }

  template <class Upgrade = NormalBuildingUpgrade>
  VillageBuilding* Mine(const BuildingContentPtr& record, bool probe = false) {
    // The parts go on before the record is loaded, and their order here is the order of their load
    // steps. Swapping the two lines would make the probe miss the start announced by a resumed
    // upgrade.
    return Load(record, [probe](engine::GameObject* go) {
      if (probe) go->AddComponent<ProbePart>();
      go->AddComponent<Upgrade>();
    });
  }
  static BaseBuildingUpgrade* Part(VillageBuilding* b) { return b->SharedData()->BuildingUpgrade; }
  // Returns a reference to the live record, so each call after a tick or a request shows the
  // current level and date.
  static const Global::Data::BuildingCommonContentDynamicData& Saved(VillageBuilding* b) {
    return b->SharedData()->DynamicData->commonContent;
  }
  // Steps in frames of one second instead of one long frame, so the timer reports each second on
  // the way. A single long frame is a case of its own in EveryEndRaisesTheLevelOnce.
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) app.Step(1.0f);
  }
  static const std::vector<engine::analytics::DesignEvent>& Analytics() {
    return engine::analytics::AnalyticsService::Current().sentEvents();
  }
  // A group whose answer the test sets; it records what it was asked with.
  Core::ConditionGroup* Group(bool* answer, std::vector<Core::ConditionParameters>* asked) {
    auto* group = engine::AssetDatabase::Current().Create<Core::ConditionGroup>();
    // Both pointers are captured, not their contents, so a test can change the answer between two
    // requests. The variables must live as long as the group may still be asked.
    group->conditionGroupEvent = [answer, asked](const Core::ConditionParameters& p) {
      asked->push_back(p);
      return *answer;
    };
    return group;
  }

  std::vector<std::tuple<BuildingCategory, int, int>> ends;
};

TEST_F(UpgradeTest, ACountDownOfTheBuildTimeRaisesTheLevelOnceAtItsEnd) {
  VillageBuilding* mine = Mine(Record(kGoldCollector, 1));
  std::vector<int> left;
  listeners.push_back(mine->SharedData()->EventData.OnUpgradeLeftTime.Add([&](int s) { left.push_back(s); }));
  // Loading may have written the map already, so the saves are measured as a difference from here:
  // one more after the start, two more after the end.
  const int savesBefore = mapSaves;

  Part(mine)->OnUpgradeStart();
  EXPECT_EQ(Balance(CurrencyType::Elixir), 900);
  EXPECT_FALSE(Saved(mine).upgradeDate.empty());
  EXPECT_EQ(workers->WorkingWorkerAmount(), 1);
  EXPECT_EQ(mapSaves, savesBefore + 1);
  const std::string name = Types().GetTypeData(kGoldCollector).buildingName;
  ASSERT_FALSE(Analytics().empty());
  // The value sent is the level being built, 2, while the record still says 1.
  EXPECT_EQ(Analytics().back(), (engine::analytics::DesignEvent{"build_upgrade_" + name, 2.0f}));

  Ticks(1);
  EXPECT_EQ(left.back(), 119);
  Ticks(59);
  EXPECT_EQ(left.back(), 60);
  // 1 + 59 + 59 makes 119 ticks, so one second of the 120 is left and nothing may have ended yet.
  // The next single tick is the one that raises the level.
  Ticks(59);
  EXPECT_EQ(left.back(), 1);
  EXPECT_EQ(Saved(mine).level, 1);
  EXPECT_TRUE(ends.empty());

  Ticks(1);
  EXPECT_EQ(Saved(mine).level, 2);
  EXPECT_EQ(Saved(mine).upgradeDate, "");
  EXPECT_EQ(workers->WorkingWorkerAmount(), 0);
  EXPECT_FALSE(Part(mine)->IsInUpgradeProcess);
  ASSERT_EQ(ends.size(), 1u);
  // After the category come the building's type and then the new level; here both happen to be 2.
  EXPECT_EQ(ends[0], std::make_tuple(BuildingCategory::Resources, 2, 2));
  EXPECT_EQ(mapSaves, savesBefore + 2);

  // A timer left running, or a date left in the record, would raise the level again or send a
  // second end during these ticks.
  Ticks(5);
  EXPECT_EQ(Saved(mine).level, 2);
  EXPECT_EQ(ends.size(), 1u);
}

TEST_F(UpgradeTest, ARefusedPaymentStartsNothing) {
  // One elixir short of the price of 100, the closest balance that must still be refused.
  SetCurrency(CurrencyType::Elixir, 99, 5000);
  VillageBuilding* mine = Mine(Record(kGoldCollector, 1));
  const int savesBefore = mapSaves;
  const size_t analyticsBefore = Analytics().size();

  Part(mine)->OnUpgradeStart();
  EXPECT_EQ(notice->text, Messages::YOU_HAVE_NOT_ENOUGH_MONEY_FOR_UPGRADE);
  EXPECT_EQ(Balance(CurrencyType::Elixir), 99);
  EXPECT_EQ(Saved(mine).upgradeDate, "");
  EXPECT_FALSE(Part(mine)->IsInUpgradeProcess);
  EXPECT_EQ(workers->WorkingWorkerAmount(), 0);
  EXPECT_EQ(mapSaves, savesBefore);
  EXPECT_EQ(Analytics().size(), analyticsBefore);
  // 200 s is well past the 120 s build time, so a countdown started in spite of the refusal would
  // show up as level 2.
  Ticks(200);
  EXPECT_EQ(Saved(mine).level, 1);
}

TEST_F(UpgradeTest, TheConditionsAreAskedWithTheIdAndTheManagerAndGateTheRequest) {
  VillageBuilding* mine = Mine(Record(kGoldCollector, 1));
  bool answer = false;
  std::vector<Core::ConditionParameters> asked;
  Part(mine)->conditionGroup = Group(&answer, &asked);

  Part(mine)->OnUpgradeStart();
  ASSERT_EQ(asked.size(), 1u);
  ASSERT_EQ(asked[0].size(), 2u);
  // The conditions read their arguments by position: the building's unique id first, then the
  // currency manager. any_cast needs the exact stored type and throws otherwise, so passing the id
  // as another integer type would fail here.
  EXPECT_EQ(std::any_cast<int>(asked[0][0]), Saved(mine).uniqueId);
  EXPECT_EQ(std::any_cast<InVillage::VillageCurrencyManager*>(asked[0][1]), manager);
  EXPECT_FALSE(Part(mine)->IsInUpgradeProcess);
  // The full balance shows that the conditions are asked before the price is taken; the other
  // order would charge for a refused upgrade.
  EXPECT_EQ(Balance(CurrencyType::Elixir), 1000);

  answer = true;
  Part(mine)->OnUpgradeStart();
  EXPECT_TRUE(Part(mine)->IsInUpgradeProcess);
  // A second request while it runs is not asked, paid or staffed again.
  Part(mine)->OnUpgradeStart();
  // Two questions for three requests: the refused one and the accepted one. The third stops at the
  // running upgrade before it reaches the group, the payment or the builders.
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_EQ(Balance(CurrencyType::Elixir), 900);
  EXPECT_EQ(workers->WorkingWorkerAmount(), 1);
}

TEST_F(UpgradeTest, AGroupThatIsNotEnabledStartsNothing) {
  VillageBuilding* mine = Mine(Record(kGoldCollector, 1));
  Part(mine)->conditionGroup = engine::AssetDatabase::Current().Create<Core::ConditionGroup>();
  // A group without a callback counts as a refusal. That differs from having no group set, as in
  // the countdown test, where the upgrade starts freely.
  Part(mine)->conditionGroup->conditionGroupEvent = nullptr;
  Part(mine)->OnUpgradeStart();
  EXPECT_FALSE(Part(mine)->IsInUpgradeProcess);
  EXPECT_EQ(Balance(CurrencyType::Elixir), 1000);
}

TEST_F(UpgradeTest, ACancelFreesTheBuilderKeepsTheLevelAndIsWritten) {
  VillageBuilding* mine = Mine(Record(kGoldCollector, 1));
  int cancels = 0;
  listeners.push_back(mine->SharedData()->EventData.OnBuildingUpgradeCancel.Add([&] { ++cancels; }));
  Part(mine)->OnUpgradeStart();
  Ticks(10);
  // Taken after the start, whose own save would otherwise be counted with that of the cancel.
  const int savesBefore = mapSaves;

  Part(mine)->UpgradeCancel();
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(Saved(mine).upgradeDate, "");
  EXPECT_EQ(workers->WorkingWorkerAmount(), 0);
  EXPECT_EQ(mapSaves, savesBefore + 1);
  // With nothing running, a second cancel must stay silent, so the listener's count remains 1.
  Part(mine)->UpgradeCancel();
  EXPECT_EQ(cancels, 1);
  // 110 s were left at the cancel; ticking past them shows that the countdown was stopped and not
  // just hidden.
  Ticks(200);
  EXPECT_EQ(Saved(mine).level, 1);
  EXPECT_TRUE(ends.empty());
}

// Every way an upgrade can end, alone or together, ends it once.
TEST_F(UpgradeTest, EveryEndRaisesTheLevelOnce) {
  // Each run receives a building whose upgrade has just started with 120 s to go, and must bring
  // it to its end. The loop below then makes the same checks for all of them, so a new way to end
  // needs only a new entry.
  struct Case {
    const char* name;
    std::function<void(VillageBuilding*)> run;
  };
  const std::vector<Case> cases = {
      {"a query that finds the time out while the timer runs",
       [this](VillageBuilding* b) {
         Ticks(10);
         clock.Advance(200);  // no frame yet: the timer has not seen it
         int left = -1;
         // 10 + 200 = 210 s have passed out of 120, so the query itself completes the upgrade and
         // answers that none is running. The ticks after it give the timer its chance to end the
         // same upgrade a second time.
         EXPECT_FALSE(b->SharedData()->IsInUpgradeProcess(left));
         EXPECT_EQ(left, 0);
         Ticks(3);
       }},
      {"a frame gap longer than the time left",
       [this](VillageBuilding*) {
         Ticks(10);
         // One frame of 500 s jumps over the remaining 110 s, so the timer never reports the
         // seconds between and must still end just once.
         app.Step(500.0f);
         Ticks(3);
       }},
      {"a gem finish before the last tick",
       [this](VillageBuilding* b) {
         // 119 ticks leave one second, so the countdown is still alive when the finish comes and
         // would reach its own end on the next tick.
         Ticks(119);
         Part(b)->UpgradeEnd();
         Ticks(3);
       }},
      {"a gem finish from inside the last tick",
       [this](VillageBuilding* b) {
         // The finish is called from within the timer's own report, when the left time is 1 on
         // tick 119. The timer must cope with its upgrade ending under it, and ticking on to 125
         // passes the moment it would have fired.
         listeners.push_back(b->SharedData()->EventData.OnUpgradeLeftTime.Add([b](int left) {
           if (left == 1) Part(b)->UpgradeEnd();
         }));
         Ticks(125);
       }},
      {"a gem finish twice",
       [this](VillageBuilding* b) {
         Part(b)->UpgradeEnd();
         // The first call has already cleared the upgrade; acting on the second would take the
         // building to level 3.
         Part(b)->UpgradeEnd();
         Ticks(125);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ends.clear();
    VillageBuilding* mine = Mine(Record(kGoldCollector, 1, 20, 20));
    Part(mine)->OnUpgradeStart();
    ASSERT_TRUE(Part(mine)->IsInUpgradeProcess);
    c.run(mine);
    EXPECT_EQ(Saved(mine).level, 2);
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_EQ(workers->WorkingWorkerAmount(), 0);
    // Every case uses cell 20,20, so the building is removed at once and not at the end of a
    // frame.
    engine::GameObject::DestroyImmediate(mine->gameObject());
  }
}

TEST_F(UpgradeTest, AGemFinishUnderConstructionDoesNothing) {
  auto record = Record(kGoldCollector, 1);
  // Begun one second ago with a build time of at least ten minutes, the building is still under
  // construction when the finish is called. The level 1 row is changed before the load so that the
  // building reads the longer time.
  record->commonContent.buildDate = DateFromNow(-1);
  Common(BuildingResources::GoldCollector, 1).buildTime.minutes = 10;
  VillageBuilding* mine = Mine(record);
  ASSERT_TRUE(mine->SharedData()->IsInBuildProcess());
  Part(mine)->UpgradeEnd();
  EXPECT_EQ(Saved(mine).level, 1);
  EXPECT_TRUE(ends.empty());
}

TEST_F(UpgradeTest, ALoadResumesAHalfDoneUpgradeAndTheEarlierPanelHearsIt) {
  auto record = Record(kGoldCollector, 1);
  record->commonContent.upgradeDate = DateFromNow(-60);
  VillageBuilding* mine = Mine(record, true);
  auto* probe = mine->GetComponent<ProbePart>();
  EXPECT_TRUE(Part(mine)->IsInUpgradeProcess);
  EXPECT_EQ(Part(mine)->UpgradeTime, 60);
  // The announcement carries the whole time and the time left, 120 and 120 - 60 = 60, so a
  // progress panel can show the upgrade half done instead of starting afresh.
  EXPECT_EQ(probe->starts, (std::vector<std::pair<int, int>>{{120, 60}}));
  // The record keeps only the date, so the load has to take a builder again; the end then frees
  // it.
  EXPECT_EQ(workers->WorkingWorkerAmount(), 1);
  Ticks(59);
  EXPECT_EQ(Saved(mine).level, 1);
  Ticks(1);
  EXPECT_EQ(Saved(mine).level, 2);
  EXPECT_EQ(ends.size(), 1u);
  EXPECT_EQ(workers->WorkingWorkerAmount(), 0);
}

// Over before the load: one level higher, however many parts ask, no builder,
// no news, and the map is written.
TEST_F(UpgradeTest, ALoadCompletesAnOverdueUpgradeOnceAndWritesIt) {
  for (bool earlierQuery : {false, true}) {
    SCOPED_TRACE(earlierQuery ? "a part before asks first" : "the upgrade part asks");
    ProbePart::queryOnLoad = earlierQuery;
    // The first building stays on the map, so the second pass moves to x = 24 to avoid its cell.
    auto record = Record(kGoldCollector, 1, 20 + static_cast<int>(earlierQuery) * 4, 20);
    record->commonContent.upgradeDate = DateFromNow(-500);
    const int savesBefore = mapSaves;
    VillageBuilding* mine = Mine(record, true);
    EXPECT_EQ(Saved(mine).level, 2);
    EXPECT_EQ(Saved(mine).upgradeDate, "");
    EXPECT_FALSE(Part(mine)->IsInUpgradeProcess);
    EXPECT_EQ(workers->WorkingWorkerAmount(), 0);
    EXPECT_TRUE(ends.empty());
    // The count is exactly one in both passes: whichever part completes the upgrade, the map is
    // written, and the part asking later adds no second save.
    EXPECT_EQ(mapSaves, savesBefore + 1);
    Ticks(130);
    EXPECT_EQ(Saved(mine).level, 2);
  }
}

TEST_F(UpgradeTest, TheArmyBuildingsTellTheirOwnStartAndEnd) {
  // These buildings keep the prices from the tables, so the balances are set high enough that
  // payment isn't what is being tested.
  SetCurrency(CurrencyType::Gold, 1000000, 1000000);
  SetCurrency(CurrencyType::Elixir, 1000000, 1000000);
  int labStarts = 0;
  int labEnds = 0;
  std::vector<int> barracksEnds;
  listeners.push_back(upgradeHub->OnLaboratoryUpgradeStart.Add([&] { ++labStarts; }));
  listeners.push_back(upgradeHub->OnLaboratoryUpgradeEnd.Add([&] { ++labEnds; }));
  listeners.push_back(upgradeHub->OnBarracksUpgradeEnd.Add([&](int level) { barracksEnds.push_back(level); }));

  VillageBuilding* lab = Mine(Record(kLaboratory, 1, 20, 20));
  Part(lab)->OnUpgradeStart();
  EXPECT_EQ(labStarts, 1);
  // A load of a running laboratory upgrade announces its start again.
  auto resumed = Record(kLaboratory, 1, 24, 20);
  resumed->commonContent.upgradeDate = DateFromNow(-1);
  Mine(resumed);
  EXPECT_EQ(labStarts, 2);
  Part(lab)->UpgradeEnd();
  EXPECT_EQ(labEnds, 1);

  VillageBuilding* barracks = Mine(Record(kBarracks, 1, 28, 20));
  Part(barracks)->OnUpgradeStart();
  Part(barracks)->UpgradeEnd();
  EXPECT_EQ(barracksEnds, std::vector<int>{2});
  // The barracks went through a start and an end of their own without adding to the laboratory's
  // starts.
  EXPECT_EQ(labStarts, 2);
}

// Puts a level 2 hall with a scripted condition group into the village. Tests set buildingsLeft
// before a request and read asked to see whether the conditions were reached at all.
class HallUpgradeTest : public UpgradeTest {
 protected:
  void SetUp() override {
    UpgradeTest::SetUp();
    SetCurrency(CurrencyType::Gold, 100000, 100000);
    hall = Mine<TownHallBuildingUpgrade>(Record(kTownHall, 2));
    Part(hall)->conditionGroup = group = engine::AssetDatabase::Current().Create<Core::ConditionGroup>();
    // Like the requirement condition: the result goes out on the bus first.
    group->conditionGroupEvent = [this](const Core::ConditionParameters& p) {
      ++asked;
      Events::InVillageBuildingUpgradeEvent event(InVillage::ConditionResult{}, std::any_cast<int>(p[0]));
      // HasRequirements means that something is still missing, so the group returns its opposite.
      // Both come from the same flag, which keeps the published result and the returned answer in
      // agreement.
      event.ConditionResult.HasRequirements = buildingsLeft;
      Events::EventBusProvider::Instance().Publish(event);
      return !buildingsLeft;
    };
  }
  VillageBuilding* hall = nullptr;
  Core::ConditionGroup* group = nullptr;
  bool buildingsLeft = false;
  int asked = 0;
};

TEST_F(HallUpgradeTest, BuildingsLeftToBuildStopTheHall) {
  buildingsLeft = true;
  Part(hall)->OnUpgradeStart();
  EXPECT_EQ(notice->text, Messages::YOU_HAVE_BUILD_ALL_BUILDING);
  EXPECT_FALSE(Part(hall)->IsInUpgradeProcess);
  EXPECT_EQ(Balance(CurrencyType::Gold), 100000);
  EXPECT_EQ(workers->WorkingWorkerAmount(), 0);
}

TEST_F(HallUpgradeTest, TheHallStartsOnceAndEndsWritten) {
  // Read before the upgrade, because the getter looks one level above the current one: level 3
  // now, level 4 once the hall has risen.
  const int price = hall->SharedData()->GetNextLevelCommonStaticData().costStaticData.at(0).cost;
  Part(hall)->OnUpgradeStart();
  ASSERT_TRUE(Part(hall)->IsInUpgradeProcess);
  Part(hall)->OnUpgradeStart();
  // The second request must not ask again, just as it must not pay or take another builder.
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Balance(CurrencyType::Gold), 100000 - price);
  EXPECT_EQ(workers->WorkingWorkerAmount(), 1);
  int hallEnds = 0;
  listeners.push_back(upgradeHub->OnTownHallUpgradeEnd.Add([&] { ++hallEnds; }));
  const int savesBefore = mapSaves;
  Part(hall)->UpgradeEnd();
  EXPECT_EQ(Saved(hall).level, 3);
  EXPECT_EQ(hallEnds, 1);
  EXPECT_EQ(mapSaves, savesBefore + 1);
}

TEST_F(HallUpgradeTest, TheLastHallLevelIgnoresTheRequest) {
  // Levels start at 1, so the number of rows is also the highest level, and no row follows it.
  const int last = static_cast<int>(tables.hallBuildingStaticData.hallBuildingLevelContent.size());
  VillageBuilding* top = Mine<TownHallBuildingUpgrade>(Record(kTownHall, last, 30, 30));
  // Sharing the group lets asked count this hall too; it stays 0 because the missing next level is
  // noticed before the conditions are asked.
  Part(top)->conditionGroup = group;
  Part(top)->OnUpgradeStart();
  EXPECT_EQ(asked, 0);
  EXPECT_FALSE(Part(top)->IsInUpgradeProcess);
}

}  // namespace
