// Bubble steps: one shows an authored text in the bubble and ends; the other
// waits for a tap, then for its default wait.
#pragma once

#include "engine/core/GameObject.h"
#include "game/onboarding/visual/BaseVisualEvent.h"
#include "game/onboarding/visual/BubblePopUpDatas.h"

namespace engine::ui {
class Text;
}

namespace DynamicVisualEventSystem {

class BubblePopUpVisualEventHandler : public BaseVisualEvent {
 public:
  // The text's index in the asset; outside the list the text is empty.
  int _popUpValue = 0;
  engine::GameObject* _popUpReference = nullptr;
  engine::ui::Text* _popUpText = nullptr;
  const BaseTutorialScriptableData<BubblePopUpData>* _popUpDatas = nullptr;

  // Sets the text and shows the bubble; the bubble stays shown after the step.
  void OnStart() override;
  void OnUpdate() override {}
  void OnEnd() override {}
};

class BubblePopUpWaitInputVisualEventHandler : public BaseVisualEvent {
 public:
  // True while the primary pointer button did not go down this frame.
  static bool IsClick();

  void OnStart() override {}
  void OnUpdate() override {}
  void OnEnd() override {}
  engine::Task<> OnWait() override;
};

}  // namespace DynamicVisualEventSystem
