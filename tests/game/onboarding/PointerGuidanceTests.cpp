// Pointer guidance: the pointer placer and the pointer steps, driven by
// clicks, selections, bus events and the clock.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputFeed.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Paths.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/events/EventBusProvider.h"
#include "game/data/DataAssetTypes.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/data/static/BuildingStaticDataWriter.h"
#include "game/data/types/BuildingTypeData.h"
#include "game/interface/UIBuildButtonsManager.h"
#include "game/onboarding/pointer/BuildingSelector.h"
#include "game/onboarding/pointer/PointerSetter.h"
#include "game/onboarding/pointer/PointerVisualEventHandlers.h"
#include "game/onboarding/visual/BuildProcessContinueChecker.h"
#include "game/village/buildings/BuildingSharedData.h"
#include "game/village/buildings/IVillageHutRegistry.h"
#include "game/village/buildings/VillageBuilding.h"
#include "game/village/hubs/MapInputAction.h"
#include "game/village/input/VillageBuildingMovementController.h"
#include "game/village/input/VillageBuildingsInputFilter.h"
#include "game/village/map/GameGrid.h"
#include "game/village/economy/VillageCurrencyManager.h"
#include "game/village/hubs/UIBuildingButtonActionManager.h"
#include "tests/game/onboarding/VisualEventFixture.h"

using namespace DynamicVisualEventSystem;
using engine::Vector3;

namespace {

// The tests build pointer steps on a canvas and play them frame by frame: OnPlay returns a task,
// the test feeds mouse input or raises an event, and the app is stepped until the task completes.
// The fixture owns one pointer, click centre, animator and building map; steps reach the first
// three through the setter that Wire fills, and the map directly or through a checker. A step's
// fields must be filled before OnPlay, since some tests check what it has done as soon as that
// call returns.
engine::ui::RectTransform* RT(engine::GameObject* go) {
  return dynamic_cast<engine::ui::RectTransform*>(go->transform());
}

// The village's barracks and wall kinds, a map, the pointer objects on an
// overlay canvas and helpers for buttons and clicks.
class PointerTest : public onboardingtest::VisualEventTest {
 protected:
  PointerTest() {
    // The path and the asset types come before the first Load, because the building kinds and the
    // balance data below are read from the source tree's data directory.
    engine::Paths::SetDataPath(std::string(STOCKADE_SOURCE_DIR) + "/data");
    Global::Data::RegisterDataAssetTypes();
    barracks = engine::Resources::Load<Global::Data::BuildingTypeData>("Types/Buildings/Army/Barracks");
    wall = engine::Resources::Load<Global::Data::BuildingTypeData>("Types/Buildings/Wall/Wall");
    container = Make<Global::Data::GameDataContainer>("Data");
    // The container is given the address of the fixture's map, so a record added in the middle of
    // a test is seen by checkers that were constructed earlier.
    container->userBuildingDynamicDataProvider = &map;
    container->buildingStaticDataProvider =
        engine::Resources::Load<Global::Data::BuildingStaticDataWriter>("Balance/BuildingStaticData");
    canvas = engine::ui::CreateUIObject("Overlay");
    canvas->AddComponent<engine::ui::Canvas>()->sortingOrder = 50;
    pointer = engine::ui::CreateUIObject("Pointer", canvas->transform());
    // The pointer starts hidden, so Shown() turns true only after something under test has
    // activated it.
    pointer->SetActive(false);
    click = engine::ui::CreateUIObject("ClickCenter", canvas->transform());
    animator = pointer->AddComponent<engine::Animator>();
  }

  template <class T>
  T* Make(const std::string& name = "Step") {
    return engine::GameObject::Create(name)->AddComponent<T>();
  }
  void Wire(PointerSetter& setter) {
    setter.pointer = pointer->transform();
    setter.clickParent = click->transform();
    setter.pointerAnimator = animator;
  }
  // The rectangle's x and y are the button's centre, not its corner, because the anchors sit at
  // the canvas's lower left and the pivot is in the middle. {100, 100, 80, 40} covers x from 60 to
  // 140 and y from 80 to 120, so a click at (100, 100) lands in its middle. The Image gives the
  // button a graphic that pointer raycasts can hit.
  engine::ui::Button* MakeButton(const std::string& name, engine::Rect r) {
    engine::GameObject* go = engine::ui::CreateUIObject(name, canvas->transform());
    RT(go)->setAnchorMin({0, 0});
    RT(go)->setAnchorMax({0, 0});
    RT(go)->setPivot({0.5f, 0.5f});
    RT(go)->setSizeDelta({r.width, r.height});
    RT(go)->setAnchoredPosition({r.x, r.y});
    go->AddComponent<engine::ui::Image>();
    return go->AddComponent<engine::ui::Button>();
  }
  // The press and the release are fed in separate frames, so the input is seen going down and then
  // up. A call therefore costs two frames, and a step that the click ends may need RunOut to
  // finish its task.
  void ClickAt(engine::Vector2 p) {
    engine::InputFeed::MouseMove(p);
    engine::InputFeed::MouseButton(0, true);
    app.Step(kFrame);
    engine::InputFeed::MouseButton(0, false);
    app.Step(kFrame);
  }
  // With the default empty buildDate a record counts as a finished construction: one barracks
  // record satisfies a checker entry of {barracks, 1} but not one of {barracks, 2}.
  void AddRecord(const Global::Data::BuildingTypeData* kind, int x, int z, const std::string& buildDate = "") {
    auto record = std::make_shared<Global::Data::BuildingContentDynamicData>();
    record->commonContent.buildingId = kind->ID();
    record->commonContent.positionX = x;
    record->commonContent.positionZ = z;
    record->commonContent.buildDate = buildDate;
    map.BuildingMapData().content->push_back(record);
  }
  BuildProcessContinueChecker* Checker(std::vector<BuildProcessContinueChecker::BuildingCheckerData> entries) {
    auto* checker = Make<BuildProcessContinueChecker>("Checker");
    checker->Construct(container);
    checker->buildingCheckerData = std::move(entries);
    return checker;
  }
  // Frames are stepped only while the task is unfinished, so a completed task costs none. The
  // limit turns a step that never ends into a false result instead of an endless loop.
  bool RunOut(engine::Task<>& play, int frames = 5) {
    for (int i = 0; i < frames && !play.IsCompleted(); ++i) app.Step(kFrame);
    return play.IsCompleted();
  }
  bool Shown() const { return pointer->activeSelf(); }

  const Global::Data::BuildingTypeData* barracks = nullptr;
  const Global::Data::BuildingTypeData* wall = nullptr;
  Global::Data::BuildingDynamicDataProvider map;
  Global::Data::GameDataContainer* container = nullptr;
  engine::GameObject* canvas = nullptr;
  engine::GameObject* pointer = nullptr;
  engine::GameObject* click = nullptr;
  engine::Animator* animator = nullptr;
};

}  // namespace

TEST_F(PointerTest, TheSetterAppliesALayoutOrPointsAndHidesOnlyThePointer) {
  auto* layouts = Make<PointerDataContainer>("Layouts");
  engine::GameObject* hand = engine::ui::CreateUIObject("HandPlace", canvas->transform());
  hand->transform()->setPosition({300, 200, 0});
  hand->transform()->setLocalScale({2, 2, 1});
  hand->transform()->setRotation(engine::Quaternion::Euler(0, 0, 90));
  engine::GameObject* centre = engine::ui::CreateUIObject("CentrePlace", canvas->transform());
  centre->transform()->setPosition({250, 150, 0});
  // In each layout the first transform places the click centre and the second places the pointer.
  // Entry 0 has neither, so the checks below use entry 1.
  layouts->DataContainer.Data = {{nullptr, nullptr, PointerAnimationType::NONE},
                                 {centre->transform(), hand->transform(), PointerAnimationType::HandleDownLeft}};
  PointerSetter setter;
  Wire(setter);
  setter.pointerDataContainer = layouts;

  // No layout: -1, or past the list.
  for (int value : {-1, 2, -5}) {
    // Two layouts make 0 and 1 the valid indexes: 2 is the first one past the end, and -5 shows
    // that negatives other than -1 are refused as well.
    setter.popUpValue = value;
    setter.UpdatePointerTransform();
    EXPECT_FALSE(Shown()) << value;
  }
  setter.popUpValue = 1;
  setter.UpdatePointerTransform();
  EXPECT_TRUE(Shown());
  EXPECT_EQ(pointer->transform()->position(), (Vector3{300, 200, 0}));
  EXPECT_EQ(pointer->transform()->localScale(), (Vector3{2, 2, 1}));
  EXPECT_NEAR(pointer->transform()->eulerAngles().z, 90, 1e-3f);
  EXPECT_EQ(click->transform()->position(), (Vector3{250, 150, 0}));
  EXPECT_TRUE(animator->GetTrigger("LeftDown"));

  setter.PointerAreaClose();
  EXPECT_FALSE(Shown());
  EXPECT_EQ(click->transform()->position(), (Vector3{250, 150, 0})) << "the click centre stays";

  struct Case {
    PointerAnimationType type;
    const char* trigger;
  } cases[] = {{PointerAnimationType::HandleUpLeft, "LeftUp"},
               {PointerAnimationType::HandleUpRight, "RightUp"},
               {PointerAnimationType::HandleDownRight, "RightDown"},
               {PointerAnimationType::Arrow, "Arrow"}};
  for (const Case& c : cases) {
    // A trigger stays set until it is consumed or reset, so clearing it first makes the check
    // below prove that this very call has set it.
    animator->ResetTrigger(c.trigger);
    // The two positions are the click centre's and then the pointer's, and the two scales follow
    // in the same order. The checks after the loop tell them apart by their different values.
    setter.UpdatePointerTransform({10, 20, 0}, {30, 40, 0}, engine::Quaternion::identity(), {0.5f, 0.5f, 0.5f},
                                  {0.4f, 0.4f, 0.4f}, c.type);
    EXPECT_TRUE(animator->GetTrigger(c.trigger)) << c.trigger;
  }
  EXPECT_EQ(pointer->transform()->position(), (Vector3{30, 40, 0}));
  EXPECT_EQ(pointer->transform()->localScale(), (Vector3{0.4f, 0.4f, 0.4f}));
  EXPECT_NEAR(pointer->transform()->eulerAngles().z, 0, 1e-3f) << "the rotation form turns the pointer";
  EXPECT_EQ(click->transform()->localScale(), (Vector3{0.5f, 0.5f, 0.5f}));
  // NONE has no entry in the trigger table, so code that looks up a type's trigger has to allow
  // for a missing one.
  EXPECT_EQ(PointerAnimationData::animationTriggerValue.count(PointerAnimationType::NONE), 0u);

  // One frame later, the layout as it stands then.
  setter.PointerAreaClose();
  engine::Task<> later = setter.UpdatePointerTransformAsync();
  EXPECT_FALSE(Shown());
  // The hand moves after the call but before the frame. Values copied at the call would put the
  // pointer at (300, 200), while reading the layout a frame later gives (310, 210).
  hand->transform()->setPosition({310, 210, 0});
  app.Step(kFrame);
  EXPECT_TRUE(later.IsCompleted());
  EXPECT_TRUE(Shown());
  EXPECT_EQ(pointer->transform()->position(), (Vector3{310, 210, 0}));
}

TEST_F(PointerTest, TheButtonStepNeedsItsClickCountAndUnlocksTheButtonAtItsEnd) {
  engine::ui::Button* button = MakeButton("Shop", {100, 100, 80, 40});
  auto* step = Make<PointerSetterWaitButtonVisualEventHandler>();
  step->waiterButton = button;
  // The step counts this field itself down, from 3 to 0, so it holds the clicks still needed and
  // not the authored number once the step has played.
  step->clickCount = 3;
  Wire(step->pointerSetter);
  int ownClicks = 0;
  engine::Subscription own = button->onClick.Add([&] { ++ownClicks; });
  engine::Task<> play = step->OnPlay();
  for (int i = 1; i <= 2; ++i) {
    ClickAt({100, 100});
    EXPECT_FALSE(play.IsCompleted()) << "after click " << i;
    EXPECT_TRUE(button->interactable) << "after click " << i;
  }
  // The mouse still rests on the button from the last ClickAt, so the press and the release are
  // enough for the third click.
  engine::InputFeed::MouseButton(0, true);
  app.Step(kFrame);
  engine::InputFeed::MouseButton(0, false);
  app.Step(kFrame);  // the third click; the step ends in this frame's tasks
  EXPECT_TRUE(RunOut(play));
  EXPECT_EQ(ownClicks, 3) << "the button's own listeners hear every click";
  EXPECT_TRUE(button->interactable) << "the end unlocks the button";
  EXPECT_EQ(step->clickCount, 0);
  // A listener left on the button would take the count from 0 to -1 here.
  ClickAt({100, 100});
  EXPECT_EQ(step->clickCount, 0) << "the listener went with the step";
}

TEST_F(PointerTest, BuildingButtonStepsShowNothingWhenTheConstructionsAreDone) {
  // One saved barracks is the fact that the first two parts turn on: a checker asking for 1 is
  // done at once, and one asking for 2 is not.
  AddRecord(barracks, 3, 4);
  engine::ui::Button* button = MakeButton("Accept", {100, 100, 80, 40});
  auto* flag = Make<StatePassChecker>("Flag");
  // The flag starts out true because a click on a listening step clears it. If it is still true
  // after a click, no listener was there.
  flag->PassState = true;

  // Done at the start: no pointer, no listener, over at the first check.
  auto* done = Make<PointerSetterWaitBuildingButtonVisualEventHandler>();
  done->waiterButton = button;
  done->buildProcessContinueChecker = Checker({{barracks, 1}});
  done->statePassCheckerWrite = flag;
  Wire(done->pointerSetter);
  // Index 0 is a valid layout in the list below, so a hidden pointer can only come from the
  // finished constructions and not from a missing layout.
  done->pointerSetter.popUpValue = 0;
  auto* layouts = Make<PointerDataContainer>("Layouts");
  layouts->DataContainer.Data = {{click->transform(), pointer->transform(), PointerAnimationType::Arrow}};
  done->pointerSetter.pointerDataContainer = layouts;
  engine::Task<> first = done->OnPlay();
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(RunOut(first, 2));
  ClickAt({100, 100});
  EXPECT_TRUE(flag->PassState) << "no listener was left on the button";

  // Not done: a click clears the flag and ends the step.
  auto* waiting = Make<PointerSetterWaitBuildingButtonVisualEventHandler>();
  waiting->waiterButton = button;
  waiting->buildProcessContinueChecker = Checker({{barracks, 2}});
  waiting->statePassCheckerWrite = flag;
  Wire(waiting->pointerSetter);
  waiting->pointerSetter.popUpValue = 0;
  waiting->pointerSetter.pointerDataContainer = layouts;
  engine::Task<> second = waiting->OnPlay();
  EXPECT_TRUE(Shown());
  app.StepFrames(3);
  EXPECT_FALSE(second.IsCompleted());
  // The count is still 1 of 2 when this step ends, so here the click alone is enough, unlike in
  // the process form below.
  ClickAt({100, 100});
  EXPECT_TRUE(RunOut(second));
  EXPECT_FALSE(flag->PassState);
  EXPECT_FALSE(Shown());

  // The process form waits for the constructions whatever is clicked.
  auto* process = Make<PointSetterWaitButtonBuildingProcessVisualEventHandler>();
  process->waiterButton = button;
  process->buildProcessContinueChecker = Checker({{barracks, 2}});
  Wire(process->pointerSetter);
  engine::Task<> third = process->OnPlay();
  ClickAt({100, 100});
  app.StepFrames(3);
  EXPECT_FALSE(third.IsCompleted()) << "a click alone does not end it";
  // The second record brings the count to the 2 the checker asks for, and the step must notice it
  // within RunOut's five frames without another click.
  AddRecord(barracks, 8, 8);
  EXPECT_TRUE(RunOut(third));
}

TEST_F(PointerTest, BuildingSelectStepsPointAtTheSavedBuildingAndEndOnASelection) {
  auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
  // Ten units up and ten back with a 45 degree tilt aims the camera at the world origin, which
  // keeps the cells used here in front of it.
  camera->transform()->setPosition({0, 10, -10});
  camera->transform()->setRotation(engine::Quaternion::Euler(45, 0, 0));
  AddRecord(wall, 1, 1);
  // Two barracks are saved so that the order matters: the step must point at cell (6, 2) and not
  // at (9, 9).
  AddRecord(barracks, 6, 2, "");
  AddRecord(barracks, 9, 9, "");
  InVillage::VillageBuildingsInputFilter filter;
  InVillage::Buildings::BuildingSharedData barracksData, wallData;
  barracksData.TypeData = barracks;
  wallData.TypeData = wall;
  auto* flag = Make<StatePassChecker>("Flag");

  auto* step = Make<PointerSetterBuildingSelectWaitBuildingVisualEventHandler>();
  step->buildingTypeData = barracks;
  step->mainCam = camera;
  step->buildingDynamicDataProvider = &map;
  // The checker asks for three barracks and only two are saved, so the constructions are
  // unfinished and the step has a reason to show its pointer.
  step->buildProcessContinueChecker = Checker({{barracks, 3}});
  step->statePassCheckerWrite = flag;
  step->pointterPositionOffset = {0, 40, 0};
  Wire(step->pointerSetter);
  step->Construct(&filter);

  // This comes after Construct but before OnPlay, so it shows that having the filter is not
  // enough: the step has to be playing for a selection to count.
  filter.OnSelectBuilding.Invoke(&barracksData);
  EXPECT_FALSE(flag->PassState) << "a selection before the step runs does nothing";
  engine::Task<> play = step->OnPlay();
  // Cell (6, 2) lies at world (6, 0, 2), one unit to a cell with the cell's second number on z.
  // The offset of 40 is added after the projection, in screen units, and moves the pointer but not
  // the click centre.
  const Vector3 cell = camera->WorldToScreenPoint({6, 0, 2});
  EXPECT_NEAR(click->transform()->position().x, cell.x, 1e-3f) << "the first record of the kind";
  EXPECT_NEAR(pointer->transform()->position().y, cell.y + 40, 1e-3f);
  EXPECT_EQ(pointer->transform()->localScale(), (Vector3{0.77f, 0.77f, 0.77f}));
  EXPECT_TRUE(animator->GetTrigger("Arrow"));
  filter.OnSelectBuilding.Invoke(&wallData);
  app.StepFrames(2);
  EXPECT_FALSE(play.IsCompleted()) << "another kind does not count";
  // The flag is set inside this call, while the task may need further frames to complete, which is
  // why only the latter goes through RunOut.
  filter.OnSelectBuilding.Invoke(&barracksData);
  EXPECT_TRUE(flag->PassState);
  EXPECT_TRUE(RunOut(play));
  EXPECT_FALSE(Shown());

  // The checker form remembers a selection made before it runs.
  auto* checkerForm = Make<PointerSetterBuildingSelectBuildingCheckerVisualEventHandler>();
  checkerForm->buildingTypeData = wall;
  checkerForm->buildingDynamicDataProvider = &map;
  checkerForm->mainCam = camera;
  Wire(checkerForm->pointerSetter);
  checkerForm->Construct(&filter);
  // The selection falls between Construct and OnPlay, the same moment that the step above ignores.
  // This form has to keep it and finish without waiting for another.
  filter.OnSelectBuilding.Invoke(&wallData);
  engine::Task<> skipped = checkerForm->OnPlay();
  EXPECT_FALSE(Shown()) << "selected already: no pointer";
  EXPECT_TRUE(RunOut(skipped, 2));

  // No saved building of the kind: a line and the world origin's cell.
  map.BuildingMapData().content->clear();
  // A building saved at (0, 0) would give the same cell, so only the logged error tells a missing
  // building from one at the origin.
  EXPECT_EQ(BuildingSelector::FindBuildingCell(&map, barracks), (engine::Vector2Int{0, 0}));
  EXPECT_TRUE(console.Contains(engine::LogType::Error, "bina bulamadik"));
}

TEST_F(PointerTest, TheSoldierSendStepCountsSendsEntryByEntryAndGivesTheCanvasBack) {
  auto* group = canvas->AddComponent<engine::ui::CanvasGroup>();
  // An alpha of 0.6 instead of 1 shows that the step puts back the value it found and does not
  // simply make the canvas opaque.
  group->alpha = 0.6f;
  group->blocksRaycasts = true;
  auto* target = engine::GameObject::Create("Soldier");
  auto* step = Make<PointerSetterSoldierSendVisualEventHandler>();
  step->pointerTR = target->transform();
  step->canvasGroup = group;
  // Two entries of one kind show that a send is taken off one entry at a time. The three Archer
  // sends turn the counts {2, 1} into {1, 1}, then {1}, then an empty list, which ends the step.
  // The Giant matches no entry and changes nothing.
  step->sendSoldierDatas = {{Global::Data::BarracksSoldier::Archer, 2}, {Global::Data::BarracksSoldier::Archer, 1}};
  Wire(step->pointerSetter);
  engine::Task<> play = step->OnPlay();
  EXPECT_FLOAT_EQ(group->alpha, 0);
  EXPECT_FALSE(group->blocksRaycasts);
  EXPECT_TRUE(Shown());
  auto send = [](Global::Data::BarracksSoldier kind) {
    Events::InWarSendSoldierEvent e(kind);
    Events::EventBusProvider::Instance().Publish(e);
  };
  send(Global::Data::BarracksSoldier::Giant);
  send(Global::Data::BarracksSoldier::Archer);
  ASSERT_EQ(step->sendSoldierDatas.size(), 2u);
  EXPECT_EQ(step->sendSoldierDatas[0].count, 1) << "only the first entry of the kind";
  EXPECT_EQ(step->sendSoldierDatas[1].count, 1);
  send(Global::Data::BarracksSoldier::Archer);
  ASSERT_EQ(step->sendSoldierDatas.size(), 1u);
  app.StepFrames(2);
  EXPECT_FALSE(play.IsCompleted());
  send(Global::Data::BarracksSoldier::Archer);
  EXPECT_TRUE(step->sendSoldierDatas.empty());
  EXPECT_TRUE(RunOut(play));
  EXPECT_FLOAT_EQ(group->alpha, 0.6f);
  EXPECT_TRUE(group->blocksRaycasts);
  EXPECT_FALSE(Shown());
  send(Global::Data::BarracksSoldier::Archer);  // heard by nobody now
}

TEST_F(PointerTest, TheScrollListStepShowsItsItemFirstAndPutsItBack) {
  engine::GameObject* viewport = engine::ui::CreateUIObject("Viewport", canvas->transform());
  engine::GameObject* content = engine::ui::CreateUIObject("Content", viewport->transform());
  std::vector<engine::GameObject*> items;
  for (int i = 0; i < 4; ++i)
    items.push_back(engine::ui::CreateUIObject("Item" + std::to_string(i), content->transform()));
  auto* scroll = viewport->AddComponent<engine::ui::ScrollRect>();
  scroll->viewport = RT(viewport);
  scroll->content = RT(content);
  scroll->vertical = true;
  engine::ui::Button* buy = MakeButton("Buy", {400, 300, 80, 40});
  auto* step = Make<PointerSetteWaitScolRectVisualEventHandler>();
  step->scrollRect = scroll;
  step->item = RT(items[2]);
  step->waiterButton = buy;
  Wire(step->pointerSetter);
  engine::Task<> play = step->OnPlay();
  EXPECT_EQ(items[2]->transform()->GetSiblingIndex(), 0);
  // The original index has to be stored before the item moves to the front, since afterwards its
  // sibling index reads 0 and the way back is lost.
  EXPECT_EQ(step->_childIndex, 2);
  EXPECT_FALSE(scroll->horizontal);
  EXPECT_FALSE(scroll->vertical);
  app.StepFrames(2);
  EXPECT_FALSE(play.IsCompleted());
  ClickAt({400, 300});
  EXPECT_TRUE(RunOut(play));
  // Moving item 2 to the front pushed items 0 and 1 back by one place. Putting it back at index 2
  // restores them too, so item 1 is at 1 again.
  EXPECT_EQ(items[2]->transform()->GetSiblingIndex(), 2);
  EXPECT_EQ(items[1]->transform()->GetSiblingIndex(), 1);
  EXPECT_TRUE(scroll->horizontal);
  EXPECT_TRUE(scroll->vertical);
}

TEST_F(PointerTest, TheBuilderStepFollowsAcceptKeepsItsEntryAndSwitchesCancelBackOn) {
  InVillage::MapInputAction hub;
  engine::GameObject* buildingObject = engine::GameObject::Create("Barracks");
  // The object is inactive while its components are added and linked, so the controller already
  // has its buttons when the object becomes active.
  buildingObject->SetActive(false);
  auto* building = buildingObject->AddComponent<InVillage::Buildings::VillageBuilding>();
  auto* movement = buildingObject->AddComponent<InVillage::Buildings::VillageBuildingMovementController>();
  auto* buttons = buildingObject->AddComponent<InGameUI::UIBuildButtonsManager>();
  engine::ui::Button* accept = MakeButton("Accept", {200, 100, 60, 40});
  engine::ui::Button* cancel = MakeButton("Cancel", {300, 100, 60, 40});
  buttons->acceptButton = accept;
  buttons->cancelButton = cancel;
  movement->uiBuildButtonsManager = buttons;
  buildingObject->SetActive(true);
  InVillage::Buildings::BuildingSharedData shared;
  // The step is handed nothing but the hub, so it has to find accept and cancel by way of this
  // building and the components on its object.
  shared.VillageBuilding = building;

  struct Case {
    const char* what;
    bool acceptHasEntry;
  } cases[] = {{"accept's own entry", true}, {"an entry of the step's own", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both rows use the same accept button, so the trigger component is created once and emptied
    // for each row. Otherwise the first row's entry would still be there in the second, which
    // needs a button without one.
    auto* trigger = accept->GetComponent<engine::ui::EventTrigger>();
    if (!trigger) trigger = accept->gameObject()->AddComponent<engine::ui::EventTrigger>();
    trigger->triggers.clear();
    int acceptAction = 0;
    engine::Subscription own;
    if (c.acceptHasEntry) {
      auto& entry = trigger->AddEntry(engine::ui::EventTriggerType::PointerClick);
      own = entry.callback.Add([&](engine::ui::PointerEventData&) { ++acceptAction; });
    }
    int cancels = 0;
    engine::Subscription cancelled = cancel->onClick.Add([&] { ++cancels; });

    auto* step = Make<PointerSetterBuilderVisualEventHandler>();
    Wire(step->pointerSetter);
    step->pointterPositionOffset = {0, 30, 0};
    step->Construct(&hub);
    engine::Task<> play = step->OnPlay();
    app.StepFrames(2);
    EXPECT_FALSE(Shown()) << "no building yet: the step waits for one";
    hub.OnSpawnNewBuilding.Invoke(&shared, engine::Vector2Int{5, 5});
    app.Step(kFrame);
    ASSERT_NE(step->entry(), nullptr);
    // This tells who owns the entry: one the step created must leave with it, while one that was
    // already on the button must stay. The trigger count after the step checks the same rule.
    EXPECT_EQ(step->entryCreated(), !c.acceptHasEntry);
    EXPECT_TRUE(Shown());
    // The accept button's centre (200, 100) plus the offset (0, 30) gives (200, 130).
    EXPECT_EQ(pointer->transform()->position(), (Vector3{200, 130, 0}));
    EXPECT_EQ(pointer->transform()->localScale(), (Vector3{0.4f, 0.4f, 0.4f}));
    // The button moves while the step plays, and one frame later the click centre must be at the
    // new place. The offset is not applied to it, so it matches the button's centre exactly.
    RT(accept->gameObject())->setAnchoredPosition({220, 110});
    app.Step(kFrame);
    EXPECT_EQ(click->transform()->position(), (Vector3{220, 110, 0})) << "the arrow follows the accept button";

    ClickAt({300, 100});
    EXPECT_EQ(cancels, 0) << "cancel is off during the step";
    ClickAt({220, 110});
    EXPECT_TRUE(RunOut(play));
    EXPECT_EQ(acceptAction, c.acceptHasEntry ? 1 : 0);
    EXPECT_EQ(trigger->triggers.size(), c.acceptHasEntry ? 1u : 0u) << "only the step's own entry leaves";
    EXPECT_FALSE(Shown());
    // The same click as during the step now counts, which shows that the earlier one failed
    // because of the step and not because it missed the button.
    ClickAt({300, 100});
    EXPECT_EQ(cancels, 1) << "cancel is on again after the step";
    ClickAt({220, 110});
    EXPECT_EQ(acceptAction, c.acceptHasEntry ? 2 : 0) << "accept's own entry still works";
    // The button goes back to its starting place, as the next row again expects the pointer at
    // (200, 130).
    RT(accept->gameObject())->setAnchoredPosition({200, 100});
  }
}

TEST_F(PointerTest, TheWorldAndMouseStepsEndAsTheirWaitsSay) {
  // The world-object step ends at the first check and gives the canvas back.
  auto* group = canvas->AddComponent<engine::ui::CanvasGroup>();
  auto* world = Make<PointerSetterWorldObjectVisualEventHandler>();
  world->pointerTR = engine::GameObject::Create("Thing")->transform();
  world->canvasGroup = group;
  Wire(world->pointerSetter);
  engine::Task<> play = world->OnPlay();
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(animator->GetTrigger("RightUp"));
  // Nothing is clicked or raised: the step has no condition to wait for, so two frames are enough
  // for it to finish.
  EXPECT_TRUE(RunOut(play, 2));
  EXPECT_FLOAT_EQ(group->alpha, 1);
  EXPECT_FALSE(Shown());

  // The mouse step counts a press only within its delay.
  struct Case {
    float delay;
    bool pressInDelay;
    // A press at once ends the step with a delay of 0.5. Without it the window closes and the
    // later press changes nothing, so the task stays open. A delay of 0 leaves no window, so even
    // an immediate press does not count.
    bool ends;
  } cases[] = {{0.5f, true, true}, {0.5f, false, false}, {0, true, false}};
  for (const Case& c : cases) {
    auto* mouse = Make<PointerSetterWaitMouseClickVisualEventHandler>();
    mouse->DelayTime = c.delay;
    engine::Task<> wait = mouse->OnPlay();
    if (c.pressInDelay) Press();
    // One second is twice the longest delay in the table, so the next press is late in each row.
    app.StepFor(1.0, kFrame);
    Press();  // after the delay: too late
    app.StepFrames(2);
    EXPECT_EQ(wait.IsCompleted(), c.ends) << "delay " << c.delay << (c.pressInDelay ? ", pressed" : "");
    // A row whose press did not count leaves its step still waiting. Destroying the step and
    // stepping a frame keeps it from hearing the presses of the next row.
    engine::GameObject::Destroy(mouse->gameObject());
    app.Step(kFrame);
  }
}
