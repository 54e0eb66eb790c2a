// The collect button stands over its building on the screen whatever moves:
// the camera, its view, the screen or the building.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/interface/UIBuildButtonsManager.h"
#include "game/interface/UIBuildingCollectManager.h"
#include "tests/support/SteppedAppTest.h"

namespace {

class CollectButtonTest : public SteppedAppTest {
 protected:
  CollectButtonTest() : SteppedAppTest(800, 600) {}

  engine::Camera* MakeCamera(const char* name, engine::Vector3 at) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->tag = "MainCamera";
    go->transform()->setPosition(at);
    go->transform()->setEulerAngles({30, 45, 0});
    return go->AddComponent<engine::Camera>();
  }
  // Where the button should stand: its offset above the building's screen point.
  static engine::Vector3 Expected(InGameUI::UIBuildingCollectManager* m) {
    const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(m->transform()->position());
    return {s.x, s.y + m->screenOffsetY, 0};
  }
  static void ExpectAt(engine::Vector3 actual, engine::Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  }
  // `building` at (3, 0, 4) with its collect button shown for a frame.
  InGameUI::UIBuildingCollectManager* ShownOnABuilding() {
    building = engine::GameObject::Create("building");
    building->transform()->setPosition({3, 0, 4});
    auto* manager = InGameUI::UIBuildingCollectManager::CreateOn(building);
    manager->UpdateCollectButtonStatus(true);
    app.Step();
    return manager;
  }
  engine::GameObject* building = nullptr;
};

}  // namespace

TEST_F(CollectButtonTest, TheButtonFollowsItsBuildingWhateverMoves) {
  engine::Camera* camera = MakeCamera("camera", {-40, 50, -40});
  auto* manager = ShownOnABuilding();
  engine::Transform* button = manager->CollectButton()->transform();
  ExpectAt(button->position(), Expected(manager));

  engine::Camera* other = nullptr;
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"cameraMoved",
       [&] {
         camera->transform()->setPosition({-30, 50, -45});
       }},
      {"cameraZoomed", [&] { camera->orthographicSize = 11; }},
      {"screenResized", [&] { app.SetScreenSize(1000, 700); }},
      {"buildingMoved",
       [&] {
         building->transform()->setPosition({9, 0, 1});
       }},
      {"offsetChanged", [&] { manager->screenOffsetY = 10; }},
      {"anotherMainCamera",
       [&] {
         camera->setEnabled(false);
         other = MakeCamera("other", {-20, 40, -60});
       }},
      {"thatCameraMoved",
       [&] {
         other->transform()->setPosition({-25, 40, -60});
       }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    const engine::Vector3 before = button->position();
    change();
    app.Step();
    EXPECT_NE(button->position(), before);
    ExpectAt(button->position(), Expected(manager));
  }
}

// Shown again after a time hidden while its building moved, the button is put
// over its building at once and follows it from then on.
TEST_F(CollectButtonTest, AButtonShownAgainFollowsItsBuildingOnceMore) {
  MakeCamera("camera", {-40, 50, -40});
  auto* manager = ShownOnABuilding();
  engine::Transform* button = manager->CollectButton()->transform();

  manager->UpdateCollectButtonStatus(false);
  building->transform()->setPosition({9, 0, 1});
  app.Step();
  EXPECT_FALSE(manager->IsOpen());

  manager->UpdateCollectButtonStatus(true);
  ExpectAt(button->position(), Expected(manager));
  for (const engine::Vector3 at : {engine::Vector3{5, 0, 7}, engine::Vector3{1, 0, 2}}) {
    building->transform()->setPosition(at);
    app.Step();
    ExpectAt(button->position(), Expected(manager));
  }
}

// The accept and cancel widget of a building being placed follows it while it
// shows, and again once reopened after a time hidden while the building moved.
TEST_F(CollectButtonTest, TheBuildButtonsFollowTheirBuildingWhileTheyShow) {
  MakeCamera("camera", {-40, 50, -40});
  building = engine::GameObject::Create("building");
  building->transform()->setPosition({3, 0, 4});
  auto* manager = InGameUI::UIBuildButtonsManager::CreateOn(building, nullptr);
  auto expected = [&] {
    const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(building->transform()->position());
    return engine::Vector3{s.x, s.y + manager->screenOffsetY, 0};
  };
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    manager->OpenEditPanel();
    ASSERT_TRUE(manager->IsOpen());
    engine::Transform* panel = manager->buttonsPanel->transform();
    ExpectAt(panel->position(), expected());
    for (const engine::Vector3 at : {engine::Vector3{5, 0, 7}, engine::Vector3{1, 0, 2}}) {
      building->transform()->setPosition(at);
      app.Step();
      ExpectAt(panel->position(), expected());
    }
    manager->CancelButtonOnClick();
    EXPECT_FALSE(manager->IsOpen());
    building->transform()->setPosition({9, 0, 1});
    app.Step();
  }
}
