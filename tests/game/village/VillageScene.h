// The real game started headless on a fresh data folder and run into the
// village, with helpers to reach the village scene's services and buildings,
// to point at cells on screen and to drive the primary pointer by hand.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputFeed.h"
#include "engine/platform/Json.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/data/types/BuildingTypeData.h"
#include "game/scenes/SceneNames.h"
#include "game/village/buildings/BuildingSharedData.h"
#include "game/village/buildings/VillageBuilding.h"
#include "tests/game/startup/StartupFixture.h"

class VillageSceneFixture : public StartupFixture {
 protected:
  using VillageBuilding = InVillage::Buildings::VillageBuilding;
  using Cell = engine::Vector2Int;

  // A clean first start, on until the loading bar has gone from the screen.
  void StartVillage(bool cleanStart = true) {
    ASSERT_TRUE(RunToVillage(cleanStart));
    Frames(150);
    ASSERT_NE(Village(), nullptr);
  }

  // Quits (the save writer finishes), lets `edit` change the saved map, and
  // starts again from the same data folder.
  void RestartVillage(const std::function<void(engine::Json&)>& edit = {}) {
    ASSERT_TRUE(Quit());
    EndApplication();
    if (edit) {
      engine::Json map = engine::Json::parse(ReadText(File("BuildingMapData")));
      edit(map);
      WriteText(File("BuildingMapData"), map.dump());
    }
    NewApplication();
    StartVillage(false);
  }
  // The saved records of a kind id.
  static std::vector<engine::Json*> Records(engine::Json& map, int id) {
    std::vector<engine::Json*> out;
    for (auto& r : map["content"])
      if (r["commonContent"]["buildingId"] == id) out.push_back(&r);
    return out;
  }

  void Frames(int n, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) app.Step(dt);
  }
  // Steps whole seconds of 1/10 s frames (timers count one second per frame at most).
  void Seconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) app.Step(0.1f);
  }

  engine::Scene* Village() const { return engine::SceneManager::GetSceneByName(Scenes::SceneNames::Village); }
  template <class T>
  T& In() const {
    return *Village()->container()->Resolve<T>();
  }

  std::vector<VillageBuilding*> Buildings() const { return Village()->FindObjectsOfType<VillageBuilding>(); }
  // The first live building of that kind id.
  VillageBuilding* Building(int id) const {
    for (VillageBuilding* b : Buildings())
      if (b->buildingTypeData && b->buildingTypeData->id == id && !b->gameObject()->IsDestroyRequested()) return b;
    return nullptr;
  }
  static Cell CellOf(const VillageBuilding* b) { return b->SharedData()->DynamicData->commonContent.GetMidPoint(); }

  // Where a cell's centre is on screen.
  static engine::Vector2 ScreenOf(Cell cell) {
    engine::Vector3 p =
        engine::Camera::main()->WorldToScreenPoint({static_cast<float>(cell.x), 0.0f, static_cast<float>(cell.y)});
    return {p.x, p.y};
  }

  // The primary pointer, one frame per call.
  void Press(engine::Vector2 at) {
    engine::InputFeed::MouseMove(at);
    engine::InputFeed::MouseButton(0, true);
    app.Step(1.0f / 60);
  }
  void Hold(engine::Vector2 at, int frames = 1, float dt = 1.0f / 60) {
    for (int i = 0; i < frames; ++i) {
      engine::InputFeed::MouseMove(at);
      app.Step(dt);
    }
  }
  void Release(engine::Vector2 at) {
    engine::InputFeed::MouseMove(at);
    engine::InputFeed::MouseButton(0, false);
    app.Step(1.0f / 60);
  }
  void Tap(Cell cell) {
    Press(ScreenOf(cell));
    Release(ScreenOf(cell));
  }

  // A notification shown to the player with exactly this text.
  bool Notified(const std::string& message) const {
    for (engine::ui::Text* text : Village()->FindObjectsOfType<engine::ui::Text>(true))
      if (text->text == message) return true;
    return false;
  }
};
