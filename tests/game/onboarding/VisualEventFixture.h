// Shared set-up of the visual-event tests: an Application on a hand clock
// whose active scene is the village ("02_Village"), the preferences in a
// temporary folder, the console captured, and a probe step that records its
// hooks.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputFeed.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/onboarding/visual/BaseVisualEvent.h"
#include "tests/support/SteppedAppTest.h"
#include "tests/support/TempFolder.h"

namespace onboardingtest {

// Records "<name>.<hook>" into a shared log; can hold its wait or throw.
class ProbeStep : public DynamicVisualEventSystem::BaseVisualEvent {
 public:
  std::vector<std::string>* log = nullptr;
  std::string name;
  bool throwOnStart = false;

  void Hold() { AddID(GetInstanceID()); }
  void Release() { RemoveID(GetInstanceID()); }

  void OnStart() override {
    Write("start");
    if (throwOnStart) throw std::runtime_error(name + " failed");
  }
  void OnUpdate() override { Write("update"); }
  void OnEnd() override { Write("end"); }

 private:
  void Write(const char* hook) {
    if (log) log->push_back(name + "." + hook);
  }
};

class VisualEventTest : public SteppedAppTest {
 protected:
  static constexpr const char* kVillage = "02_Village";
  static constexpr float kFrame = 0.1f;

  VisualEventTest() {
    engine::Paths::SetPersistentDataPath(folder.path());
    engine::SceneManager::Register(kVillage, 0, [](engine::Scene&) {});
    engine::SceneManager::Register("03_Warzone", 1, [](engine::Scene&) {});
    engine::SceneManager::LoadScene(kVillage);
    app.Step(kFrame);
  }

  ProbeStep* Probe(const std::string& name) {
    auto* step = engine::GameObject::Create(name)->AddComponent<ProbeStep>();
    step->log = &log;
    step->name = name;
    return step;
  }
  // The saved step number of a scene, as it stands in the preferences file.
  static int SavedIndex(const std::string& scene) {
    engine::PlayerPrefs::Reset();
    return engine::PlayerPrefs::GetInt(scene + "StateIndex", -100);
  }
  void Press() {
    engine::InputFeed::MouseButton(0, true);
    app.Step(kFrame);
    engine::InputFeed::MouseButton(0, false);
  }

  TempFolder folder;
  engine::ConsoleCapture console;
  std::vector<std::string> log;
};

}  // namespace onboardingtest
