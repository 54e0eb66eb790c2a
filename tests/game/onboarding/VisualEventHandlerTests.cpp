/*
 * Drives the concrete visual events and checkers through their real inputs: hub broadcasts, mouse
 * presses, button clicks, battle states and the clock. A typical test builds a component, fills in
 * its fields, starts OnPlay, raises the input and steps frames until the returned task completes.
 * Listeners have to be connected before a broadcast is raised, since a missed one is not delivered
 * later. The building tests add records to a map and compare them with the shipped balance tables.
 */
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/DateTime.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Paths.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/events/EventBusProvider.h"
#include "game/data/DataAssetTypes.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/data/static/BuildingStaticDataWriter.h"
#include "game/data/types/BuildingTypeData.h"
#include "game/onboarding/OnboardingAssetTypes.h"
#include "game/onboarding/visual/BubbleVisualEventHandlers.h"
#include "game/onboarding/visual/BuildProcessContinueChecker.h"
#include "game/onboarding/visual/BuildWaitVisualEventHandlers.h"
#include "game/onboarding/visual/BuildingFinishStatePassChecker.h"
#include "game/onboarding/visual/BuildingSelectChecker.h"
#include "game/onboarding/visual/DynamicVisualEventManager.h"
#include "game/onboarding/visual/InputVisualEventHandlers.h"
#include "game/onboarding/visual/MatchVisualEventHandlers.h"
#include "game/village/buildings/BuildingSharedData.h"
#include "game/village/hubs/InVillageBuildingsUpgradeAction.h"
#include "game/village/hubs/MapInputAction.h"
#include "game/village/input/VillageBuildingsInputFilter.h"
#include "tests/game/onboarding/VisualEventFixture.h"

using namespace DynamicVisualEventSystem;
using Global::Data::BuildingCategory;
using Strings = std::vector<std::string>;

namespace {

// Adds to the shared fixture a way to build a component on its own object and a bounded way to
// wait for a play.
class VisualEventHandlerTest : public onboardingtest::VisualEventTest {
 protected:
  template <class T>
  T* Make(const std::string& name = "Step") {
    return engine::GameObject::Create(name)->AddComponent<T>();
  }
  // Steps until the play ends, at most `frames`; true when it ended.
  bool RunOut(engine::Task<>& play, int frames = 5) {
    for (int i = 0; i < frames && !play.IsCompleted(); ++i) app.Step(kFrame);
    return play.IsCompleted();
  }
};

// A matching end lowers the counters of its kind, a counter at zero leaves the list, and an empty
// list ends the wait. Starting from a count of 2, the first Army end leaves {1} and the second
// leaves {}.
TEST_F(VisualEventHandlerTest, BuildWaitsCountOnlyMatchingEndsWhileTheyRun) {
  using Counter = BuildWaitVisualEventBase::BuildCounter;
  constexpr int kArmy = static_cast<int>(BuildingCategory::Army);
  struct Case {
    const char* name;
    // The ends are pairs of a category and the second argument of the broadcast. Both have to
    // match, so {kArmy, 1} does not lower a counter for kArmy and 0.
    std::vector<Counter> counters;
    // Construction ends while the step runs, and the counters left after each.
    std::vector<std::pair<int, int>> ends;
    std::vector<std::vector<int32_t>> countsAfter;
  };
  const Case cases[] = {
      {"one kind twice", {{0, kArmy, 2}}, {{kArmy, 0}, {kArmy, 0}}, {{1}, {}}},
      {"another kind does not count", {{0, kArmy, 1}}, {{kArmy, 1}, {0, 0}, {kArmy, 0}}, {{1}, {1}, {}}},
      // The walk lowers both, removes the second and stops.
      {"two counters of one kind", {{0, kArmy, 2}, {0, kArmy, 1}}, {{kArmy, 0}, {kArmy, 0}}, {{1}, {}}},
      {"an empty list ends at any end", {}, {{0, 5}}, {{}}},
  };
  InVillage::InVillageBuildingsUpgradeAction hub;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int kind = 0; kind < 2; ++kind) {
      // Both handlers share the base class that does the counting, so the same cases run against
      // each. The cast gives the conditional a common pointer type, which two unrelated derived
      // pointers would not have.
      BuildWaitVisualEventBase* step =
          kind == 0 ? static_cast<BuildWaitVisualEventBase*>(Make<BubblePopUpWaitBuildVisualEventHandler>())
                    : Make<ButtonBuildWaitVisualEventHandler>();
      step->Construct(&hub);
      step->EventListener();
      // The counters are set anew for each handler because the walk lowers and removes them in
      // place.
      step->buildCounter = c.counters;
      hub.OnBuildingBuildEndAction.Invoke(BuildingCategory::Army, 0);  // before the start: nothing
      EXPECT_EQ(step->buildCounter.size(), c.counters.size());
      engine::Task<> play = step->OnPlay();
      for (size_t i = 0; i < c.ends.size(); ++i) {
        app.Step(kFrame);
        // Checked before each end, so a wait that finishes one end too early is caught. For the
        // empty list it shows that the wait still needs an end to finish.
        EXPECT_FALSE(play.IsCompleted());
        hub.OnBuildingBuildEndAction.Invoke(static_cast<BuildingCategory>(c.ends[i].first), c.ends[i].second);
        std::vector<int32_t> counts;
        for (const Counter& counter : step->buildCounter) counts.push_back(counter.buildCount);
        EXPECT_EQ(counts, c.countsAfter[i]) << "after end " << i;
      }
      EXPECT_TRUE(RunOut(play, 2));
      // The flag drops when the step ends, and this is what makes ends before and after the play
      // count for nothing.
      EXPECT_FALSE(step->_isStateStarted);
      // The hub outlives this round, so the handler lets go of it before the next one is
      // connected.
      step->EventDeListener();
    }
  }
}

// Construct alone hands over the hub but does not subscribe. EventListener does that, and it also
// works while the step is already playing.
TEST_F(VisualEventHandlerTest, BuildWaitsIgnoreEndsAfterTheStepAndWithoutAListener) {
  InVillage::InVillageBuildingsUpgradeAction hub;
  auto* step = Make<BubblePopUpWaitBuildVisualEventHandler>();
  step->Construct(&hub);
  step->buildCounter = {{0, static_cast<int>(BuildingCategory::Army), 1}};
  engine::Task<> play = step->OnPlay();
  hub.OnBuildingBuildEndAction.Invoke(BuildingCategory::Army, 0);  // not subscribed
  // Three frames pass without an end, which shows that the missed broadcast is not caught up
  // later.
  EXPECT_FALSE(RunOut(play, 3));
  step->EventListener();
  hub.OnBuildingBuildEndAction.Invoke(BuildingCategory::Army, 0);
  EXPECT_TRUE(RunOut(play, 2));
  // The list was emptied by the end of the play, so it gets a new counter. A count that is still 1
  // shows that the finished step left it alone.
  step->buildCounter = {{0, static_cast<int>(BuildingCategory::Army), 1}};
  hub.OnBuildingBuildEndAction.Invoke(BuildingCategory::Army, 0);  // after its end
  EXPECT_EQ(step->buildCounter[0].buildCount, 1);
}

// Two events of the same kind wait one behind the other in one manager. If the second took the
// press that ended the first, both would end together and the step would finish after one press.
TEST_F(VisualEventHandlerTest, ChainedInputStepsNeedOnePressEach) {
  // Every handler that waits on a press, two of a kind in one step.
  const std::vector<std::function<BaseVisualEvent*()>> kinds = {
      [&] { return Make<BasicInputVisualEventHandler>(); },
      [&] { return Make<BubblePopUpWaitInputVisualEventHandler>(); },
      [&] {
        // The shop handler works on a scroll view as it plays, so it gets one before it is
        // returned.
        auto* shop = Make<ShopInputVisualEventHandler>();
        shop->scrollRect = Make<engine::ui::ScrollRect>("Scroll");
        return shop;
      },
  };
  for (size_t k = 0; k < kinds.size(); ++k) {
    SCOPED_TRACE(k);
    auto* step = Make<DynamicVisualEventManager>("Manager");
    BaseVisualEvent* first = kinds[k]();
    BaseVisualEvent* second = kinds[k]();
    step->VisualEvents = {first, second};
    engine::Task<> play = step->OnPlay();
    // Gives the first event time to get past its start and into its wait, so the press comes while
    // it is listening.
    app.StepFrames(3, kFrame);
    EXPECT_EQ(first->baseVisualEventState, BaseVisualEventState::Wait);
    Press();
    // Three more frames are enough for the second event to start. It is still waiting after them,
    // so the first press is used up.
    app.StepFrames(3, kFrame);
    EXPECT_EQ(first->baseVisualEventState, BaseVisualEventState::End);
    EXPECT_EQ(second->baseVisualEventState, BaseVisualEventState::Wait);
    Press();
    EXPECT_TRUE(RunOut(play, 3));
  }
}

// The handler keeps the view's elasticity at its start, sets it to 0 while it waits, and puts the
// kept value back at its end: 0.25, then 0, then 0.25 again.
TEST_F(VisualEventHandlerTest, TheShopStepHoldsTheScrollViewStillUntilItsEnd) {
  auto* scroll = Make<engine::ui::ScrollRect>("Scroll");
  scroll->elasticity = 0.25f;
  auto* step = Make<ShopInputVisualEventHandler>();
  step->scrollRect = scroll;
  engine::Task<> play = step->OnPlay();
  app.Step(kFrame);
  EXPECT_EQ(scroll->elasticity, 0.0f);
  Press();
  EXPECT_TRUE(RunOut(play, 2));
  EXPECT_EQ(scroll->elasticity, 0.25f);

  // Skipped: its end gives back nothing it did not take.
  auto* passed = Make<StatePassChecker>("Flag");
  passed->PassState = true;
  step->statePassCheckerRead = passed;
  scroll->elasticity = 0.5f;
  // Set to a value that differs from the view's present 0.5. If the skipped step gave back the
  // kept value, the view would read 0.1 afterwards.
  step->_prevElasticity = 0.1f;
  engine::Task<> skipped = step->OnPlay();
  // A skipped step completes within the call to OnPlay, so no frame is stepped here.
  EXPECT_TRUE(skipped.IsCompletedSuccessfully());
  EXPECT_EQ(scroll->elasticity, 0.5f);
}

// The button is shown or hidden at the start, the wait lasts until it is clicked, and its end
// state is set last. A skipped step leaves out the first two and still does the third.
TEST_F(VisualEventHandlerTest, TheButtonStepShowsHidesAndWaitsForItsButton) {
  struct Case {
    bool startOpen, finishClose, skipped;
    bool activeWhileWaiting, activeAfter;
  };
  // The end state is the plain value of isFinishClose: true leaves the button active and false
  // leaves it inactive. With isStartOpen = false and isFinishClose = true the button is hidden
  // during the wait and shown after it.
  const Case cases[] = {
      {true, false, false, true, false},
      {false, true, false, false, true},
      {true, true, true, true, true},  // a skip still sets the end state
      {false, false, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.startOpen) + std::to_string(c.finishClose) + std::to_string(c.skipped));
    auto* button = Make<engine::ui::Button>("Button");
    auto* step = Make<ButtonVisualEventHandler>();
    step->clickButton = button;
    step->isStartOpen = c.startOpen;
    step->isFinishClose = c.finishClose;
    // The checker is set to passed before OnPlay, so the step is skipped from the outset. The
    // button then keeps its own active state until the end state is applied.
    if (c.skipped) {
      step->statePassCheckerRead = Make<StatePassChecker>("Flag");
      step->statePassCheckerRead->PassState = true;
    }
    engine::Task<> play = step->OnPlay();
    app.StepFrames(3, kFrame);
    if (!c.skipped) {
      EXPECT_FALSE(play.IsCompleted());
      EXPECT_EQ(button->gameObject()->activeSelf(), c.activeWhileWaiting);
      // A hidden button is shown by something else before the press.
      button->gameObject()->SetActive(true);
      button->onClick.Invoke();
      // The second click comes before a frame is stepped, so the handler has to let go within the
      // first click and not at the next frame.
      button->onClick.Invoke();  // it let go after the first
    }
    EXPECT_TRUE(RunOut(play, 2));
    EXPECT_EQ(button->gameObject()->activeSelf(), c.activeAfter);
    // The click wait is held by an id in waiterList. An id left behind would keep a later play of
    // the same step from ending.
    EXPECT_TRUE(step->waiterList.empty());
  }
}

// The index picks a text from the data container. With two texts, 1 gives "Build", while 2 and -1
// fall outside and give an empty text; the bubble is shown in all three cases.
TEST_F(VisualEventHandlerTest, TheBubbleShowsItsTextOrAnEmptyOne) {
  BubblePopUpDatas texts;
  texts.DataContainer.Data = {{"Welcome"}, {"Build"}};
  auto* bubble = engine::GameObject::Create("Bubble");
  bubble->SetActive(false);
  auto* label = Make<engine::ui::Text>("Label");
  for (auto [index, expected] : std::vector<std::pair<int, std::string>>{{1, "Build"}, {2, ""}, {-1, ""}}) {
    SCOPED_TRACE(index);
    // A non-empty text to start from, so that the empty result proves the label was written and
    // not just left alone.
    label->text = "old";
    auto* step = Make<BubblePopUpVisualEventHandler>();
    step->_popUpValue = index;
    step->_popUpReference = bubble;
    step->_popUpText = label;
    step->_popUpDatas = &texts;
    engine::Task<> play = step->OnPlay();
    EXPECT_TRUE(RunOut(play, 2));
    EXPECT_EQ(label->text, expected);
    EXPECT_TRUE(bubble->activeSelf());
  }
  // Without its text element the step fails.
  auto* broken = Make<BubblePopUpVisualEventHandler>();
  // OnPlay itself does not throw. The failure is stored in the task it returns, which is faulted
  // at once, and GetResult throws it to the caller.
  engine::Task<> failed = broken->OnPlay();
  EXPECT_TRUE(failed.IsFaulted());
  (void)failed.IsCompleted();
  EXPECT_THROW(failed.GetResult(), engine::InvalidOperationError);
}

// The first play has nobody subscribed and must still complete. The listener is added after it, so
// the recorded list holds just the true of the second play and not the earlier false.
TEST_F(VisualEventHandlerTest, TheMapMoveStepRaisesTheHoldFlagEvenWithoutListeners) {
  InVillage::MapInputAction hub;
  auto* step = Make<MapMoveInputVisualEventHandler>();
  step->Construct(&hub);
  step->isInputFree = false;
  engine::Task<> alone = step->OnPlay();
  EXPECT_TRUE(RunOut(alone, 2));
  EXPECT_TRUE(alone.IsCompletedSuccessfully());
  std::vector<bool> raised;
  engine::Subscription s = hub.OnHoldInput.Add([&](bool free) { raised.push_back(free); });
  step->isInputFree = true;
  engine::Task<> play = step->OnPlay();
  EXPECT_TRUE(RunOut(play, 2));
  EXPECT_EQ(raised, std::vector<bool>{true});
}

TEST_F(VisualEventHandlerTest, MatchStepsWaitForTheirBattleStates) {
  using WarZone::WarGameState;
  // The handlers hear of battle states through the shared event bus, so the test publishes there
  // and needs no reference to them.
  auto publish = [](WarGameState state) {
    Events::EventBusProvider::Instance().Publish(Events::InWarGameStateEvent(state));
  };
  // The start wait ends on a victory only, holding its objects meanwhile.
  auto* shown = engine::GameObject::Create("Shown");
  auto* start = Make<MatchStartWaitVisualEventHandler>();
  // This is the active state the handler forces on its objects during the wait. With false, an
  // object that something else shows is hidden again.
  start->isActive = false;
  start->uiObjects = {shown};
  engine::Task<> startPlay = start->OnPlay();
  for (WarGameState state : {WarGameState::Start, WarGameState::Defeat}) {
    publish(state);
    // Shows the object by hand after each state, so the check that follows proves the handler sets
    // it again on the next frame and not just once at its start.
    shown->SetActive(true);
    app.Step(kFrame);
    EXPECT_FALSE(shown->activeSelf());
  }
  EXPECT_FALSE(startPlay.IsCompleted());
  // Earlier steps have already logged, so the lines are counted first and only the growth over
  // three frames is compared.
  const size_t lines = console.Messages(engine::LogType::Log).size();
  app.StepFrames(3, kFrame);
  EXPECT_EQ(console.Messages(engine::LogType::Log).size(), lines + 3);  // one a frame
  publish(WarGameState::Victory);
  EXPECT_TRUE(RunOut(startPlay, 2));
  publish(WarGameState::Victory);  // disposed at its end: nothing reaches it

  // The finish wait ends on any state that comes after its start.
  auto* finish = Make<MatchFinishVisualEventHandler>();
  // Published before the play begins. The three frames that follow pass without an end, so an
  // earlier state is not remembered.
  publish(WarGameState::Start);
  engine::Task<> finishPlay = finish->OnPlay();
  EXPECT_FALSE(RunOut(finishPlay, 3));
  publish(WarGameState::Start);
  EXPECT_TRUE(RunOut(finishPlay, 2));
}

// The building checkers against the shipped balance tables and kinds.
class BuildingCheckerTest : public VisualEventHandlerTest {
 protected:
  // The data path and the asset types come first, since the loads below depend on both. The
  // container then points at the map member, so records added later are seen by checkers that
  // already exist.
  BuildingCheckerTest() {
    engine::Paths::SetDataPath(std::string(STOCKADE_SOURCE_DIR) + "/data");
    Global::Data::RegisterDataAssetTypes();
    barracks = engine::Resources::Load<Global::Data::BuildingTypeData>("Types/Buildings/Army/Barracks");
    wall = engine::Resources::Load<Global::Data::BuildingTypeData>("Types/Buildings/Wall/Wall");
    tables = engine::Resources::Load<Global::Data::BuildingStaticDataWriter>("Balance/BuildingStaticData");
    container = Make<Global::Data::GameDataContainer>("Data");
    container->userBuildingDynamicDataProvider = &map;
    container->buildingStaticDataProvider = tables;
  }
  // Puts a finished or unfinished building on the map by its date. An empty date counts as
  // finished in these tests, and a real date is measured against the build time of the kind.
  void Add(const Global::Data::BuildingTypeData* kind, const std::string& buildDate) {
    auto record = std::make_shared<Global::Data::BuildingContentDynamicData>();
    record->commonContent.buildingId = kind->ID();
    record->commonContent.buildDate = buildDate;
    map.BuildingMapData().content->push_back(record);
  }
  // The checker gets its container before its entries. It changes its own list as it runs, so a
  // test that calls it twice goes on with what the first call left.
  BuildProcessContinueChecker* Checker(std::vector<BuildProcessContinueChecker::BuildingCheckerData> entries) {
    auto* checker = Make<BuildProcessContinueChecker>("Checker");
    checker->Construct(container);
    checker->buildingCheckerData = std::move(entries);
    return checker;
  }

  const Global::Data::BuildingTypeData* barracks = nullptr;
  const Global::Data::BuildingTypeData* wall = nullptr;
  Global::Data::BuildingStaticDataWriter* tables = nullptr;
  Global::Data::BuildingDynamicDataProvider map;
  Global::Data::GameDataContainer* container = nullptr;
};

// The barracks take 30 seconds and are dated now. After 29 seconds, plus the 0.2 at most that the
// early play steps, the time is not up; one more second brings it to 30 or just beyond.
TEST_F(BuildingCheckerTest, ABuildingCountsOnceItsBuildTimeIsUpOnTheClock) {
  ASSERT_TRUE(barracks && wall && tables);
  ASSERT_EQ(tables->Data().GetBuildTime(*barracks).TotalSeconds(), 30);
  Add(barracks, engine::DateTime::Now().ToInvariantString());
  BuildProcessContinueChecker* checker = Checker({{barracks, 1}});
  auto* flag = Make<StatePassChecker>("Flag");
  auto* step = Make<BuildingFinishStatePassChecker>();
  step->statePassCheckerWrite = flag;
  step->buildProcessContinueChecker = checker;

  app.StepFor(29.0, 1.0f);
  // The step ends whether or not the buildings are finished. Its result is the flag it writes, so
  // an early play completes and leaves the flag false.
  engine::Task<> early = step->OnPlay();
  EXPECT_TRUE(RunOut(early, 2));
  EXPECT_FALSE(flag->PassState);
  app.StepFor(1.0, 1.0f);
  // This call removes the satisfied entry. The play after it asks a checker with an empty list,
  // which counts as finished, so the flag is set all the same.
  EXPECT_TRUE(checker->IsBuildingsFinish());
  EXPECT_TRUE(checker->buildingCheckerData.empty());
  engine::Task<> late = step->OnPlay();
  EXPECT_TRUE(RunOut(late, 2));
  EXPECT_TRUE(flag->PassState);
}

// The count has to be equal, not just reached: three finished walls fail an entry for 2 and
// satisfy one for 3. An empty list is finished from the start.
TEST_F(BuildingCheckerTest, CountsMustMatchAndOnlySatisfiedEntriesLeave) {
  for (int i = 0; i < 3; ++i) Add(wall, "");
  Add(barracks, "");
  EXPECT_FALSE(Checker({{wall, 2}})->IsBuildingsFinish());
  EXPECT_TRUE(Checker({{wall, 3}})->IsBuildingsFinish());
  EXPECT_TRUE(Checker({})->IsBuildingsFinish());

  // With three walls and one barracks, the entry for 4 walls stays and the barracks entry leaves,
  // even though the call as a whole returns false. The fourth wall then satisfies what is left.
  BuildProcessContinueChecker* two = Checker({{wall, 4}, {barracks, 1}});
  EXPECT_FALSE(two->IsBuildingsFinish());
  ASSERT_EQ(two->buildingCheckerData.size(), 1u);
  EXPECT_EQ(two->buildingCheckerData[0].buildingTypeData, wall);
  Add(wall, "");
  EXPECT_TRUE(two->IsBuildingsFinish());
}

// An unreadable date makes the building count as unfinished, with an error that quotes the text,
// and does not throw. A kind with no record is unfinished as well.
TEST_F(BuildingCheckerTest, ADateThatDoesNotParseIsNotFinishedAndSaysSo) {
  Add(barracks, "yesterday");
  BuildProcessContinueChecker* checker = Checker({{barracks, 1}});
  EXPECT_FALSE(checker->HavingFinishProcess(*barracks));
  EXPECT_FALSE(checker->IsBuildingsFinish());
  EXPECT_TRUE(console.Contains(engine::LogType::Error, "\"yesterday\""));
  // No record of the kind at all.
  EXPECT_FALSE(checker->HavingFinishProcess(*wall));
}

// The checker writes its flag at each selection and not just on a match. Selecting the barracks
// sets it, and selecting the wall afterwards takes it back.
TEST_F(BuildingCheckerTest, TheSelectionFlagFollowsEverySelection) {
  InVillage::VillageBuildingsInputFilter filter;
  auto* selector = Make<BuildingSelectChecker>("Selector");
  selector->buildingTypeData = barracks;
  selector->statePassCheckerWrite = Make<StatePassChecker>("Flag");
  selector->Construct(&filter);
  // The filter passes pointers to this data, and the checker compares the kind in TypeData with
  // its own.
  InVillage::Buildings::BuildingSharedData barracksData, wallData;
  barracksData.TypeData = barracks;
  wallData.TypeData = wall;
  filter.OnSelectBuilding.Invoke(&barracksData);
  EXPECT_TRUE(selector->statePassCheckerWrite->PassState);
  filter.OnSelectBuilding.Invoke(&wallData);
  EXPECT_FALSE(selector->statePassCheckerWrite->PassState);
}

}  // namespace

namespace {

// The texts are read from a JSON file whose $type selects the asset class, so the type has to be
// registered before the load. An index past the two texts gives an element with an empty text.
TEST_F(VisualEventHandlerTest, TheBubbleTextsLoadAsADataAsset) {
  // Points the loader at the temporary folder, so the test reads the files it writes itself.
  engine::Paths::SetDataPath(folder.path() / "data");
  folder.Write("data/Texts.json", R"({"$type": "BubblePopUpDatas",
      "DataContainer": {"Data": [{"Text": "Welcome!"}, {"Text": "Tap the Shop"}]}})");
  Global::Tutorial::RegisterOnboardingAssetTypes();
  auto* texts = engine::Resources::Load<BubblePopUpDatas>("Texts");
  ASSERT_NE(texts, nullptr);
  EXPECT_EQ(texts->DataContainer.GetData(1).Text, "Tap the Shop");
  EXPECT_EQ(texts->DataContainer.GetData(2).Text, "");
  // The text is a number here, and the load reports the wrong type as a parse error instead of
  // converting it.
  folder.Write("data/Broken.json", R"({"$type": "BubblePopUpDatas", "DataContainer": {"Data": [{"Text": 3}]}})");
  EXPECT_THROW(engine::AssetDatabase::Current().Load("Broken"), engine::ParseError);
}

}  // namespace
