// Binds one onboarding step to one interface element: when its step becomes
// active it puts the scene's spotlight on that element; told that the step
// was done (by a listener or a bound interface event), it closes the
// spotlight and passes the state. Both act only while its own step, matched
// by number, is active.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
namespace ui {
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace Global::Tutorial {

class TutorialDataProvider;

class TutorialObject : public engine::MonoBehaviour {
 public:
  void PassState();
  void OnStateChangeHandler();

  // Whether the provider's active step is this object's.
  bool IsActiveState() const;

  // Authored.
  TutorialDataProvider* tutorialDataProvider = nullptr;
  int stateIndex = 0;
  std::string stateInfo;
  engine::ui::RectTransform* target = nullptr;
  // Its sprite is the hole's shape.
  engine::ui::Image* image = nullptr;
  engine::Vector2 size{0, 0};
  engine::Vector2 offset{0, 0};
  bool follow = false;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription _stateChange;
};

}  // namespace Global::Tutorial
