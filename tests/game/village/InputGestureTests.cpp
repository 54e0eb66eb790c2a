// The village map input on the running village: the primary pointer's press,
// hold, drag and release become the map input hub's cell events, with the
// hold measured on the hand-stepped clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/village/camera/CameraGestureInput.h"
#include "game/village/hubs/MapInputAction.h"
#include "game/village/input/InVillageMapInput.h"
#include "game/village/input/MapInputData.h"
#include "tests/game/village/VillageScene.h"

namespace {

class InputGestureTest : public VillageSceneFixture {
 protected:
  void SetUp() override {
    VillageSceneFixture::SetUp();
    StartVillage();
    // The view stays put, so cells keep their screen points.
    Village()->FindObjectOfType<InVillage::CameraGestureInput>()->setEnabled(false);
    auto& hub = In<InVillage::MapInputAction>();
    auto cell = [](const char* what, Cell c) {
      return std::string(what) + "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")";
    };
    listeners.push_back(hub.OnSelectNode.Add([=, this](Cell c) { log.push_back(cell("select", c)); }));
    listeners.push_back(hub.OnHoldingBegin.Add([=, this](Cell c) { log.push_back(cell("holdBegin", c)); }));
    listeners.push_back(hub.OnHoldingAndMoving.Add([=, this](Cell c) { log.push_back(cell("moving", c)); }));
    listeners.push_back(hub.OnHoldingDone.Add([=, this](Cell c) { log.push_back(cell("done", c)); }));
    listeners.push_back(hub.OnFreeCamera.Add([this] { log.push_back("free"); }));
    listeners.push_back(hub.OnClickUI.Add([this](int) { log.push_back("clickUI"); }));
    holdTime = Village()->FindObjectOfType<InVillage::InVillageMapInput>()->data->HoldTime();
  }
  // Frames of 1/60 s that stay just short of the hold time, and that reach it.
  int FramesShortOfHold() const { return static_cast<int>(holdTime * 60) - 2; }
  int FramesToHold() const { return static_cast<int>(holdTime * 60) + 2; }

  // A button-like UI element covering the screen point.
  void CoverWithUI(engine::Vector2 at) {
    engine::GameObject* canvas = engine::ui::CreateUIObject("TestCanvas");
    canvas->AddComponent<engine::ui::Canvas>()->sortingOrder = 50;
    engine::GameObject* button = engine::ui::CreateUIObject("Button", canvas->transform());
    auto* rect = static_cast<engine::ui::RectTransform*>(button->transform());
    rect->setAnchorMin({0, 0});
    rect->setAnchorMax({0, 0});
    rect->setSizeDelta({40, 40});
    rect->setAnchoredPosition(at);
    button->AddComponent<engine::ui::Image>();
    Frames(1);
  }

  const Cell empty{55, 12};
  std::vector<std::string> log;
  float holdTime = 0;
};

TEST_F(InputGestureTest, AQuickPressAndReleaseInPlaceIsOneTapOnItsCell) {
  ASSERT_GT(holdTime, 0.1f);

  const engine::Vector2 at = ScreenOf(empty);
  Press(at);
  Hold({at.x + 3, at.y}, FramesShortOfHold());
  Release({at.x + 3, at.y});
  EXPECT_EQ(log, (std::vector<std::string>{"select(55,12)"}));
}

TEST_F(InputGestureTest, APressHeldInPlaceBeginsAHoldOnceThenMovesEveryFrameAndEndsAtTheRelease) {
  const engine::Vector2 at = ScreenOf(empty);
  Press(at);
  Hold(at, FramesShortOfHold());
  ASSERT_TRUE(log.empty());
  for (int i = 0; i < 5 && log.empty(); ++i) Hold(at, 1);
  ASSERT_EQ(log, (std::vector<std::string>{"holdBegin(55,12)"}));
  log.clear();
  Hold(ScreenOf({56, 12}), 3);
  Release(ScreenOf({56, 12}));
  EXPECT_EQ(log, (std::vector<std::string>{"moving(56,12)", "moving(56,12)", "moving(56,12)", "done(56,12)"}));
}

TEST_F(InputGestureTest, ADragThatDoesNotStartOnTheSelectedBuildingRaisesNoCellEvent) {
  const engine::Vector2 at = ScreenOf(empty);
  Press(at);
  Hold({at.x + 6, at.y}, 1);
  Hold(ScreenOf({58, 12}), FramesToHold());
  Release(ScreenOf({58, 12}));
  EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(InputGestureTest, ADragStartedOnTheSelectedBuildingMovesItAndEndsOverIt) {
  VillageBuilding* hall = Building(50);
  ASSERT_NE(hall, nullptr);
  const Cell from = CellOf(hall);
  Tap(from);
  log.clear();
  Press(ScreenOf(from));
  Hold({ScreenOf(from).x + 8, ScreenOf(from).y}, 1);
  const Cell to{from.x + 2, from.y + 2};
  Hold(ScreenOf(to), 2);
  Release(ScreenOf(to));
  EXPECT_EQ(log, (std::vector<std::string>{"moving(35,35)", "moving(35,35)", "done(35,35)"}));
}

TEST_F(InputGestureTest, AReleaseOverTheUIFreesTheCameraInsteadOfSelecting) {
  const engine::Vector2 at = ScreenOf(empty);
  CoverWithUI(at);
  Tap(empty);
  EXPECT_EQ(log, (std::vector<std::string>{"free", "clickUI"}));
  // A hold ignores the UI; its release over the UI still counts as off the map.
  log.clear();
  Press(at);
  for (int i = 0; i < FramesToHold() && log.empty(); ++i) Hold(at, 1);
  Release(at);
  EXPECT_EQ(log, (std::vector<std::string>{"holdBegin(55,12)", "free", "clickUI"}));
}

TEST_F(InputGestureTest, TimeWithThePointerOffTheMapDoesNotCountTowardAHold) {
  // Far beyond the ground: the ray meets the plane off the grid.
  const engine::Vector2 off = ScreenOf({120, -60});
  Press(off);
  Hold(off, FramesToHold() * 3);
  EXPECT_TRUE(log.empty());
  Release(off);
  EXPECT_EQ(log, (std::vector<std::string>{"free"}));
}

}  // namespace
