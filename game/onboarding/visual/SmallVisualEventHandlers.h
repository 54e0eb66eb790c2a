// One-shot steps that change something at their start and end at the first
// check of their wait (or after their delay), and two steps that write their
// life to the console for trying steps out. What they change stays changed.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/onboarding/visual/BaseVisualEvent.h"

namespace engine::ui {
class Text;
}

namespace DynamicVisualEventSystem {

class StorytellerVisualEventHandler : public BaseVisualEvent {
 public:
  engine::GameObject* storyTellerGirlPanel = nullptr;
  bool isOpen = false;

  void OnStart() override;
  void OnUpdate() override {}
  void OnEnd() override {}
};

class TextUpdateVisualEventHandler : public BaseVisualEvent {
 public:
  engine::ui::Text* text = nullptr;
  std::string message;

  void OnStart() override;
  void OnUpdate() override {}
  void OnEnd() override {}
};

class UIActivatorVisualEventHandler : public BaseVisualEvent {
 public:
  bool isActive = false;
  std::vector<engine::GameObject*> uiObjects;

  void OnStart() override;
  void OnUpdate() override {}
  void OnEnd() override {}
};

// Marks the end of an authored sequence; does nothing.
class TutorialStateFinishVisualEventHandler : public BaseVisualEvent {
 public:
  std::string key;

  void OnStart() override {}
  void OnUpdate() override {}
  void OnEnd() override {}
};

class TestVisualEventHandler : public BaseVisualEvent {
 public:
  std::string eventName;

  void OnStart() override;
  void OnUpdate() override;
  void OnEnd() override;
};

class TestVisualInputEventHandler : public BaseVisualEvent {
 public:
  // True while the primary pointer button did not go down this frame.
  static bool GetInput();

  void OnStart() override;
  void OnUpdate() override;
  void OnEnd() override;
  // Until a press; no default wait after it.
  engine::Task<> OnWait() override;
};

}  // namespace DynamicVisualEventSystem
