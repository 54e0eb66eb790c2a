// The soldier-select pointer step on the battle's real deploy bar: it points
// at the button of its kind and ends when that button is pressed, waits out
// a bar that is not built yet, and lets go with a line when no button is of
// its kind.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputFeed.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/deploy/SoldierSpawnAreaController.h"
#include "game/battle/deploy/SoldierSpawnAreaManager.h"
#include "game/onboarding/pointer/PointerVisualEventHandlers.h"
#include "game/scenes/prefabs/BattleUiPrefabs.h"
#include "tests/game/battle/BattleFlowFixture.h"

namespace {

using DynamicVisualEventSystem::PointerSetterSoldierSelectVistualEventHandler;

// Puts a deploy bar and a pointer on one canvas. The bar and the step are made separately, so a
// test can play the step before or after the bar is built.
class SoldierSelectTest : public BattleFlowFixture {
 protected:
  void SetUp() override {
    BattleFlowFixture::SetUp();
    Scenes::RegisterBattleUiPrefabs();
    canvas = engine::ui::CreateUIObject("canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    pointer = engine::ui::CreateUIObject("Pointer", canvas->transform());
    // The pointer starts hidden, so finding it active later proves that the step showed it.
    pointer->SetActive(false);
  }
  // Made inactive and set up as the scene does; built once enabled.
  WarZone::SoldierSpawnAreaManager* MakeBar(const std::vector<BarracksSoldier>& kinds) {
    // The deck decides which buttons the bar gets, and their order: the first kind given ends up
    // as the first spawned area.
    SetDeck(kinds);
    auto* go = engine::ui::CreateUIObject("bar", canvas->transform());
    // Hidden before the component is added, so the bar cannot build until its generator has all
    // the references set below. The test enables it when it wants the buttons.
    go->SetActive(false);
    auto* panel = engine::ui::CreateUIObject("buttons", go->transform());
    auto* bar = go->AddComponent<WarZone::SoldierSpawnAreaManager>();
    bar->spawnPanelReference = panel;
    auto& generator = bar->soldierSpawnGenerator;
    generator.gridLayoutGroup = panel->AddComponent<engine::ui::GridLayoutGroup>();
    generator.gridLayoutGroup->cellSize = {96, 112};
    generator.spawnAreaPrefab = Scenes::kSoldierSpawnAreaPrefab;
    generator.tempSpawnAreaPrefab = Scenes::kTempSpawnAreaPrefab;
    generator.spawnAreaContainer = panel->transform();
    generator.soldierDynamicData = soldiers;
    generator.soldierTypeData = types->data;
    return bar;
  }
  PointerSetterSoldierSelectVistualEventHandler* MakeStep(WarZone::SoldierSpawnAreaManager* bar, BarracksSoldier kind) {
    auto* step = engine::GameObject::Create("Step")->AddComponent<PointerSetterSoldierSelectVistualEventHandler>();
    step->soldierSpawnAreaManager = bar;
    step->barracksSoldier = kind;
    step->pointerSetter.pointer = pointer->transform();
    return step;
  }
  // Press and release fall in separate frames, so the interface sees the button go down and then
  // come up at the same point.
  void Press(engine::Vector2 p) {
    engine::InputFeed::MouseMove(p);
    engine::InputFeed::MouseButton(0, true);
    app.Step();
    engine::InputFeed::MouseButton(0, false);
    app.Step();
  }
  // Gives up after the given number of frames and returns false, so a step that never ends fails
  // the test instead of hanging it.
  bool RunOut(engine::Task<>& play, int frames = 5) {
    for (int i = 0; i < frames && !play.IsCompleted(); ++i) app.Step();
    return play.IsCompleted();
  }

  engine::GameObject* canvas = nullptr;
  engine::GameObject* pointer = nullptr;
};

}  // namespace

TEST_F(SoldierSelectTest, ItWaitsForTheBarThenEndsAtAPressOfItsKindsButton) {
  WarZone::SoldierSpawnAreaManager* bar = MakeBar({BarracksSoldier::Archer, BarracksSoldier::Barbarian});
  auto* step = MakeStep(bar, BarracksSoldier::Barbarian);
  engine::Task<> play = step->OnPlay();
  // The bar is still inactive here, so it has no areas for the step to search.
  app.StepFrames(3);
  EXPECT_FALSE(play.IsCompleted()) << "an empty bar is waited out";
  EXPECT_FALSE(pointer->activeSelf());

  bar->gameObject()->SetActive(true);
  app.StepFrames(2);
  // An assertion that stops the test, because the two areas are indexed next.
  ASSERT_EQ(bar->soldierSpawnGenerator.SpawnedAreas().size(), 2u);
  WarZone::SoldierSpawnAreaController* archer = bar->soldierSpawnGenerator.SpawnedAreas()[0];
  WarZone::SoldierSpawnAreaController* barbarian = bar->soldierSpawnGenerator.SpawnedAreas()[1];
  // The Barbarian was second in the deck, so the step must have matched by kind and not taken the
  // first area.
  EXPECT_EQ(step->_soldierSpawnArea, barbarian);
  EXPECT_TRUE(pointer->activeSelf());
  EXPECT_EQ(pointer->transform()->position(), barbarian->transform()->position());

  // The press goes through real input, so it needs the button's place on screen and not its local
  // position.
  const engine::Rect archerRect =
      dynamic_cast<engine::ui::RectTransform*>(archer->SoldierButton()->transform())->ScreenRect();
  // The Archer is pressed first, while the step is waiting; only the later press on the Barbarian
  // may end it.
  Press(archerRect.center());
  EXPECT_FALSE(play.IsCompleted()) << "another kind's button does not count";
  const engine::Rect rect =
      dynamic_cast<engine::ui::RectTransform*>(barbarian->SoldierButton()->transform())->ScreenRect();
  Press(rect.center());
  EXPECT_TRUE(RunOut(play));
  EXPECT_FALSE(pointer->activeSelf());
}

TEST_F(SoldierSelectTest, WithoutAButtonOfItsKindItEndsWithALine) {
  WarZone::SoldierSpawnAreaManager* bar = MakeBar({BarracksSoldier::Archer});
  // The bar is built before the step plays. With an empty bar the step would wait and never get as
  // far as finding its kind missing.
  bar->gameObject()->SetActive(true);
  app.StepFrames(2);
  engine::ConsoleCapture console;
  auto* step = MakeStep(bar, BarracksSoldier::Giant);
  engine::Task<> play = step->OnPlay();
  EXPECT_TRUE(RunOut(play));
  // The missing button is reported on the console, but the task itself ends normally, so whatever
  // awaits it can carry on.
  EXPECT_FALSE(play.IsFaulted());
  EXPECT_TRUE(console.Contains(engine::LogType::Error, "no deploy button of its kind"));
  EXPECT_FALSE(pointer->activeSelf());
}
