// The treasure page's two sections, gems then resources, side by side in a
// sideways scroll view. The scrollbar's value says which section shows (from
// passLimit on: resources) and lights its button; a section button scrolls
// there in 0.25 s, from wherever the view is.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
namespace ui {
class ScrollRect;
}
}  // namespace engine

namespace InGameUI {

class UITreasurePanelManager : public engine::MonoBehaviour {
 public:
  void OnValueChangeSlider(float value);
  void OnClickGemsButton();
  void OnClickResourcesButton();
  // Stops the scroll tween when one plays.
  void ResetTween();
  bool IsTweenPlaying() const { return _tween.IsActive(); }

  // Authored.
  engine::ui::ScrollRect* scrollRect = nullptr;
  engine::GameObject* gemsButtonActiveImage = nullptr;
  engine::GameObject* gemsButtonDeActiveImage = nullptr;
  engine::GameObject* resourcesButtonActiveImage = nullptr;
  engine::GameObject* resourcesButtonDeActiveImage = nullptr;
  float passLimit = 0.5f;

 protected:
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void ScrollTo(float target);

  engine::tween::Tween _tween;
  engine::Subscription _valueChanged;
};

}  // namespace InGameUI
