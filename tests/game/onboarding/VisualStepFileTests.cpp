// The guided steps read from their data file: a good file builds the steps
// and their events in order, wired to the scene's targets and the steps' own
// flags and checker; a file that does not read, an unknown kind, target or
// flag is refused whole with one console error naming the file and the
// entry; and the shipped files of both scenes read.
#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Paths.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/data/DataAssetTypes.h"
#include "game/data/types/BuildingTypeData.h"
#include "game/onboarding/OnboardingAssetTypes.h"
#include "game/onboarding/pointer/PointerVisualEventHandlers.h"
#include "game/onboarding/visual/BubbleVisualEventHandlers.h"
#include "game/onboarding/visual/BuildProcessContinueChecker.h"
#include "game/onboarding/visual/BuildWaitVisualEventHandlers.h"
#include "game/onboarding/visual/BuildingFinishStatePassChecker.h"
#include "game/onboarding/visual/InputVisualEventHandlers.h"
#include "game/onboarding/visual/SmallVisualEventHandlers.h"
#include "game/scenes/OnboardingStepFile.h"
#include "game/scenes/OnboardingWidgets.h"
#include "game/scenes/village/VillageVisualSteps.h"
#include "game/scenes/warzone/WarZoneVisualSteps.h"
#include "tests/game/onboarding/VisualEventFixture.h"

namespace {

using namespace DynamicVisualEventSystem;
using Kind = Scenes::OnboardingTarget::Kind;

// Label handed to the reader beside each in-memory text. The refusal test expects every error to
// begin with it, followed by a colon and a space.
constexpr const char* kFile = "Onboarding/Test.json";

// The constructor builds a panel, its guide and a small scene of named targets, so a test supplies
// only step text and inspects what the guide's manager then holds. The console the tests read
// comes from the base class.
class VisualStepFileTest : public onboardingtest::VisualEventTest {
 protected:
  VisualStepFileTest() {
    // The data path points into the source tree, so the last test reads the real data files
    // whatever directory the tests run from.
    engine::Paths::SetDataPath(std::string(STOCKADE_SOURCE_DIR) + "/data");
    Global::Data::RegisterDataAssetTypes();
    Global::Tutorial::RegisterOnboardingAssetTypes();
    panel = Scenes::MakeOnboardingPanel();
    guide = Scenes::MakeOnboardingGuide(panel, true);
    shop = engine::ui::CreateUIObject("Shop", panel->transform())->AddComponent<engine::ui::Button>();
    card = engine::ui::CreateUIObject("Card", panel->transform())->AddComponent<engine::ui::Button>();
    list = engine::ui::CreateUIObject("List", panel->transform())->AddComponent<engine::ui::ScrollRect>();
    // Created in memory rather than loaded, so the tests can compare a resolved building with this
    // exact pointer.
    barracks = engine::AssetDatabase::Current().Create<Global::Data::BuildingTypeData>("Barracks");
    // The keys are the names that step text may use. Each entry fills only the member its kind
    // needs: a game object for a button, the third member for a scroll view, the fourth for a
    // building. "Bar" carries a kind and nothing else.
    scene.targets["Shop"] = {Kind::Button, shop->gameObject()};
    scene.targets["Card"] = {Kind::Button, card->gameObject()};
    scene.targets["List"] = {Kind::ScrollView, nullptr, list};
    scene.targets["Barracks"] = {Kind::Building, nullptr, nullptr, barracks};
    scene.targets["Bar"] = {Kind::DeployBar};
  }

  // Reads into the fixture's one guide, so repeated calls in a test add to, or leave alone, the
  // same step list that Steps() returns.
  bool Read(const std::string& text) { return Scenes::ReadVisualSteps(guide, text, kFile, scene); }
  const std::vector<DynamicVisualEventManager*>& Steps() const { return guide.manager->dynamicVisualEventManagers; }
  // Applies typeid to the object rather than the pointer, which yields the most derived class.
  // Comparing the result with a list therefore checks the number, order and exact type of a step's
  // events at once.
  static std::vector<std::type_index> Kinds(const DynamicVisualEventManager* step) {
    std::vector<std::type_index> kinds;
    for (BaseVisualEvent* e : step->VisualEvents) kinds.emplace_back(typeid(*e));
    return kinds;
  }
  // An index past the end throws, and an event of another type comes back as null. The callers
  // dereference the result directly, so each index and type must follow the order in which the
  // text lists the events.
  template <class T>
  static T* At(const DynamicVisualEventManager* step, size_t i) {
    return dynamic_cast<T*>(step->VisualEvents.at(i));
  }

  // The pointers below are filled by the constructor and kept so that wiring can be checked by
  // identity, not by name.
  engine::GameObject* panel = nullptr;
  Scenes::OnboardingGuide guide;
  Scenes::OnboardingStepScene scene;
  engine::ui::Button* shop = nullptr;
  engine::ui::Button* card = nullptr;
  engine::ui::ScrollRect* list = nullptr;
  Global::Data::BuildingTypeData* barracks = nullptr;
};

// One text covers both sources of wiring. The first step uses only pieces the guide itself owns,
// while the second uses the scene's targets, two flags and a checker. Structure is checked before
// values, since the value checks pick events by index.
TEST_F(VisualStepFileTest, AGoodFileBuildsItsStepsAndEventsInOrderWiredToTheirTargets) {
  // "Storyteller" and "Bubble" are not in scene.targets, so they must resolve through the guide.
  // In the second step "Barracks" is both the step's name and a building target, and the two uses
  // must not disturb each other.
  ASSERT_TRUE(Read(R"({"steps": [
    {"name": "Welcome", "events": [
      {"kind": "StorytellerVisualEventHandler", "storyTellerGirlPanel": "Storyteller", "isOpen": true},
      {"kind": "MapMoveInputVisualEventHandler", "isInputFree": false},
      {"kind": "BubblePopUpVisualEventHandler", "_popUpValue": 3, "DelayTime": 0.5},
      {"kind": "BubblePopUpWaitInputVisualEventHandler"},
      {"kind": "UIActivatorVisualEventHandler", "isActive": false, "uiObjects": ["Bubble"]}]},
    {"name": "Barracks", "passCheckers": ["built", "other"], "shopClosedPassFlag": "built",
     "buildProcessContinueChecker": {"buildingCheckerData": [{"buildingTypeData": "Barracks", "buildngCount": 1}]},
     "events": [
      {"kind": "BuildingFinishStatePassChecker", "statePassCheckerWrite": "built"},
      {"kind": "PointerSetterWaitButtonVisualEventHandler", "name": "PointShop", "statePassCheckerRead": "built",
       "waiterButton": "Shop", "pointerSetter": "Shop", "clickCount": 2},
      {"kind": "ShopInputVisualEventHandler", "scrollRect": "List", "statePassCheckerRead": "other"},
      {"kind": "PointerSetteWaitScolRectVisualEventHandler", "scrollRect": "List", "item": "Card",
       "waiterButton": "Card", "pointerSetter": "Card"},
      {"kind": "PointerSetterBuilderVisualEventHandler", "pointterScale": 1, "pointterPositionOffset": [0, 20, 0]},
      {"kind": "PointerSetterBuildingSelectWaitBuildingVisualEventHandler", "buildingTypeData": "Barracks"},
      {"kind": "BubblePopUpWaitBuildVisualEventHandler",
       "buildCounter": [{"buildingID": 0, "buildingCategory": 3, "buildCount": 1}]},
      {"kind": "PointerSetterSoldierSelectVistualEventHandler", "barracksSoldier": 1,
       "soldierSpawnAreaManager": "Bar"}]}]})"));
  // A good file must also read without a single error line, not merely return true.
  EXPECT_TRUE(console.Messages(engine::LogType::Error).empty());

  // Fatal, because the next two lines index both steps.
  ASSERT_EQ(Steps().size(), 2u);
  const DynamicVisualEventManager* welcome = Steps()[0];
  const DynamicVisualEventManager* step = Steps()[1];
  EXPECT_EQ(welcome->gameObject()->name(), "Welcome");
  EXPECT_EQ(step->gameObject()->name(), "Barracks");
  // The checks on this step further down use indexes 0, 2 and 4 of this list.
  EXPECT_EQ(Kinds(welcome), (std::vector<std::type_index>{
                                typeid(StorytellerVisualEventHandler), typeid(MapMoveInputVisualEventHandler),
                                typeid(BubblePopUpVisualEventHandler), typeid(BubblePopUpWaitInputVisualEventHandler),
                                typeid(UIActivatorVisualEventHandler)}));
  // Indexes 0 to 7 in the checks below refer to this order. The kind strings in the text are spelt
  // letter for letter like these class names, unusual spellings included.
  EXPECT_EQ(Kinds(step), (std::vector<std::type_index>{
                             typeid(BuildingFinishStatePassChecker), typeid(PointerSetterWaitButtonVisualEventHandler),
                             typeid(ShopInputVisualEventHandler), typeid(PointerSetteWaitScolRectVisualEventHandler),
                             typeid(PointerSetterBuilderVisualEventHandler),
                             typeid(PointerSetterBuildingSelectWaitBuildingVisualEventHandler),
                             typeid(BubblePopUpWaitBuildVisualEventHandler),
                             typeid(PointerSetterSoldierSelectVistualEventHandler)}));

  // The guide's own pieces and the authored values.
  EXPECT_EQ(At<StorytellerVisualEventHandler>(welcome, 0)->storyTellerGirlPanel, guide.storyteller);
  EXPECT_TRUE(At<StorytellerVisualEventHandler>(welcome, 0)->isOpen);
  // The text gives this event a value and a delay but no bubble. The reader has to supply the
  // guide's bubble as _popUpReference by itself.
  auto* say = At<BubblePopUpVisualEventHandler>(welcome, 2);
  EXPECT_EQ(say->_popUpValue, 3);
  EXPECT_EQ(say->_popUpReference, guide.bubble);
  EXPECT_FLOAT_EQ(say->DelayTime, 0.5f);
  EXPECT_EQ(At<UIActivatorVisualEventHandler>(welcome, 4)->uiObjects, std::vector<engine::GameObject*>{guide.bubble});

  // The step's flags and checker: the checker's event writes the flag the
  // pointer reads; the other reader has its own flag.
  auto* checker = step->GetComponent<BuildProcessContinueChecker>();
  // Fatal, because the checker is dereferenced next and is the yardstick for two events further
  // down.
  ASSERT_NE(checker, nullptr);
  ASSERT_EQ(checker->buildingCheckerData.size(), 1u);
  // The building's name in the text has become the asset itself, so the pointers match.
  EXPECT_EQ(checker->buildingCheckerData[0].buildingTypeData, barracks);
  EXPECT_EQ(checker->buildingCheckerData[0].buildngCount, 1);
  auto* check = At<BuildingFinishStatePassChecker>(step, 0);
  // The event names no checker in the text. It receives the one declared on its own step.
  EXPECT_EQ(check->buildProcessContinueChecker, checker);
  auto* pointShop = At<PointerSetterWaitButtonVisualEventHandler>(step, 1);
  // Checked before the flag is compared with others: two null flags would be equal and the
  // shared-flag check below would pass for nothing.
  ASSERT_NE(check->statePassCheckerWrite, nullptr);
  // The flag sits on the step's own object, not on the object of the event that writes it.
  EXPECT_EQ(check->statePassCheckerWrite->gameObject(), step->gameObject());
  // Both events say "built", so they must hold the same flag object. Separate flags of the same
  // name would leave the pointer waiting for a write it never sees.
  EXPECT_EQ(pointShop->statePassCheckerRead, check->statePassCheckerWrite);
  // "other" needs two checks: it must differ from "built", and it must not be null, because a null
  // pointer would pass the first check alone.
  EXPECT_NE(At<ShopInputVisualEventHandler>(step, 2)->statePassCheckerRead, check->statePassCheckerWrite);
  EXPECT_NE(At<ShopInputVisualEventHandler>(step, 2)->statePassCheckerRead, nullptr);
  // shopClosedPassFlag also says "built", so a third user shares the flag that the checker event
  // writes and the pointer reads.
  EXPECT_EQ(step->GetComponent<Scenes::ShopClosedPassFlag>()->flag, check->statePassCheckerWrite);

  // An event's optional "name" becomes the name of its game object.
  EXPECT_EQ(pointShop->gameObject()->name(), "PointShop");
  EXPECT_EQ(pointShop->waiterButton, shop);
  EXPECT_EQ(pointShop->clickCount, 2);
  // A popUpValue of -1 stands for the plain pointer, as the builder event below shows, so any
  // other value means that a layout was chosen for the target.
  EXPECT_NE(pointShop->pointerSetter.popUpValue, -1) << "a layout framing the Shop button";
  EXPECT_EQ(At<ShopInputVisualEventHandler>(step, 2)->scrollRect, list);
  auto* pick = At<PointerSetteWaitScolRectVisualEventHandler>(step, 3);
  EXPECT_EQ(pick->scrollRect, list);
  EXPECT_EQ(pick->waiterButton, card);
  // "Card" is read twice in this event: waiterButton takes the target's Button component, while
  // item takes its transform.
  EXPECT_EQ(pick->item, card->transform());
  auto* builder = At<PointerSetterBuilderVisualEventHandler>(step, 4);
  EXPECT_FLOAT_EQ(builder->pointterScale, 1.0f);
  // The offset is authored as three numbers, [0, 20, 0], and y is the second of them.
  EXPECT_FLOAT_EQ(builder->pointterPositionOffset.y, 20.0f);
  EXPECT_EQ(builder->pointerSetter.popUpValue, -1) << "the plain pointer, placed by the step";
  auto* arrow = At<PointerSetterBuildingSelectWaitBuildingVisualEventHandler>(step, 5);
  EXPECT_EQ(arrow->buildingTypeData, barracks);
  // As with the checker event at index 0, the step's checker is filled in without being named.
  EXPECT_EQ(arrow->buildProcessContinueChecker, checker);
  // The builder event authors 1 for this field and keeps 1; this event leaves it out and gets
  // 0.77. An absent field therefore must not be read as zero.
  EXPECT_FLOAT_EQ(arrow->pointterScale, 0.77f) << "the default when not authored";
  auto* wait = At<BubblePopUpWaitBuildVisualEventHandler>(step, 6);
  // Fatal, because the two checks after it read the first element.
  ASSERT_EQ(wait->buildCounter.size(), 1u);
  EXPECT_EQ(wait->buildCounter[0].buildingCategory, 3);
  EXPECT_EQ(wait->buildCounter[0].buildCount, 1);
  // Enum fields are authored as numbers; here 1 in the text arrives as Archer.
  EXPECT_EQ(At<PointerSetterSoldierSelectVistualEventHandler>(step, 7)->barracksSoldier,
            Global::Data::BarracksSoldier::Archer);
}

// The rows share one guide. Since every row must leave it empty, each also starts from an empty
// guide, and anything left by one row would fail the row itself.
TEST_F(VisualStepFileTest, AFileThatDoesNotReadIsRefusedWholeNamingTheFileAndTheEntry) {
  // A good first step, so that a refusal in a later one shows nothing is kept.
  const std::string good = R"({"name": "A", "events": [{"kind": "BubblePopUpVisualEventHandler", "_popUpValue": 0}]})";
  // Rows that splice this in put the faulty step at index 1, so their messages say steps[1] "B". A
  // row with a single step counts from zero and says steps[0] "A".
  struct Row {
    // The message is a fragment looked for anywhere after the file name, so a row quotes only as
    // much of the error as identifies its cause.
    const char* name;
    std::string text;
    std::string message;
  } rows[] = {
      {"not JSON", R"({"steps": [)", "not valid JSON"},
      {"no step list", R"({"step": []})", "a step file is an object with a \"steps\" list"},
      {"unknown kind", R"({"steps": [)" + good + R"(, {"name": "B", "events": [{"kind": "Wave"}]}]})",
       "steps[1] \"B\": events[0] \"Wave\": unknown kind 'Wave'"},
      {"unknown target",
       R"({"steps": [)" + good +
           R"(, {"name": "B", "events": [{"kind": "PointerSetterWaitButtonVisualEventHandler", "waiterButton": "Sh0p"}]}]})",
       "steps[1] \"B\": events[0] \"PointerSetterWaitButtonVisualEventHandler\": Field 'waiterButton': unknown "
       "target 'Sh0p'"},
      {"target of another kind",
       R"({"steps": [{"name": "A", "events": [{"kind": "ShopInputVisualEventHandler", "scrollRect": "Shop"}]}]})",
       "events[0] \"ShopInputVisualEventHandler\": Field 'scrollRect': the target 'Shop' is not a scroll view"},
      {"a storyteller the scene lacks is no target either",
       R"({"steps": [{"name": "A", "events": [{"kind": "UIActivatorVisualEventHandler", "uiObjects": ["Bubble", "Hud"]}]}]})",
       "Field 'uiObjects': unknown target 'Hud'"},
      {"unknown building in the checker",
       R"({"steps": [{"name": "A", "buildProcessContinueChecker": {"buildingCheckerData": [{"buildingTypeData": "Hall", "buildngCount": 1}]}, "events": []}]})",
       "steps[0] \"A\": buildProcessContinueChecker.buildingCheckerData[0]: Field 'buildingTypeData': unknown target "
       "'Hall'"},
      {"undeclared flag",
       R"({"steps": [{"name": "A", "events": [{"kind": "BubblePopUpVisualEventHandler", "_popUpValue": 0, "statePassCheckerRead": "built"}]}]})",
       "Field 'statePassCheckerRead': the step declares no pass checker 'built'"},
      {"a checker event in a step without a checker",
       R"({"steps": [{"name": "A", "passCheckers": ["built"], "events": [{"kind": "BuildingFinishStatePassChecker", "statePassCheckerWrite": "built"}]}]})",
       "its step has no buildProcessContinueChecker"},
      {"a field of the wrong type",
       R"({"steps": [{"name": "A", "events": [{"kind": "PointerSetterWaitButtonVisualEventHandler", "waiterButton": "Shop", "clickCount": "two"}]}]})",
       "Field 'clickCount' must be an integer"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A fresh capture in each round, so the count below concerns this row's errors alone.
    engine::ConsoleCapture lines;
    EXPECT_FALSE(Read(row.text));
    const std::vector<std::string> errors = lines.Messages(engine::LogType::Error);
    // Exactly one error per refused file, and fatal because errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u);
    // rfind with position 0 can match only at the very start, so this is a starts-with test: the
    // line must open with "Onboarding/Test.json: ".
    EXPECT_EQ(errors[0].rfind(std::string(kFile) + ": ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find(row.message), std::string::npos) << errors[0];
    // The step list and the object tree are checked separately. In the rows with a good first
    // step, that step could be missing from the manager's list and still survive as a child
    // object.
    EXPECT_TRUE(Steps().empty());
    EXPECT_EQ(guide.steps->transform()->childCount(), 0u) << "no step object is left behind";
  }

  engine::ConsoleCapture lines;
  // The name is passed without an extension, while the error gives the file with ".json" added. A
  // missing file is refused like an unreadable text: false, one error line, no steps.
  EXPECT_FALSE(Scenes::LoadVisualSteps(guide, "Onboarding/NoSuchSteps", scene));
  EXPECT_TRUE(lines.Contains(engine::LogType::Error, "Onboarding/NoSuchSteps.json: cannot be read"));
  EXPECT_TRUE(Steps().empty());
}

// Goes through the same functions that add the steps to the two scenes, so the shipped files are
// checked against the targets and flags those scenes really provide.
TEST_F(VisualStepFileTest, TheShippedFilesOfBothScenesRead) {
  struct Row {
    const char* name;
    // Takes the onboarding panel and the canvas. Both scenes' functions share this signature,
    // which lets one loop run them.
    void (*add)(engine::GameObject*, engine::GameObject*);
    std::vector<std::string> steps;
  } rows[] = {
      {"village",
       Scenes::AddVillageVisualSteps,
       {"Welcome", "MapMove", "ShopPointer", "ShopInput", "Builder", "BuildWait", "Closing"}},
      {"battle", Scenes::AddWarZoneVisualSteps, {"SendBarbarian"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    engine::ConsoleCapture lines;
    // Each round makes its own panel, so the manager found below holds only this scene's steps and
    // not those of the round before.
    engine::GameObject* onboarding = Scenes::MakeOnboardingPanel();
    row.add(onboarding, engine::ui::CreateUIObject("Canvas"));
    // The first error is added to the failure text, so a faulty data file is named in the test
    // output.
    EXPECT_TRUE(lines.Messages(engine::LogType::Error).empty())
        << (lines.Messages(engine::LogType::Error).empty() ? "" : lines.Messages(engine::LogType::Error)[0]);
    auto* manager = onboarding->GetComponentInChildren<TutorialManager>(true);
    ASSERT_NE(manager, nullptr);
    std::vector<std::string> names;
    for (DynamicVisualEventManager* step : manager->dynamicVisualEventManagers) {
      names.push_back(step->gameObject()->name());
      // The comparison of names below would accept a step with no events, so each step is checked
      // for that here.
      EXPECT_FALSE(step->VisualEvents.empty()) << names.back();
    }
    // Comparing whole lists fixes the number and order of the steps. Adding, renaming or moving a
    // step in a shipped file means changing the row above.
    EXPECT_EQ(names, row.steps);
  }
}

}  // namespace
