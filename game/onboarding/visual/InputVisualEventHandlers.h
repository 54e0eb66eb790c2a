// Steps that wait on the player: a button press, a tap, a tap in the shop
// (its scroll view held still meanwhile), and the step that holds or frees
// the village camera.
#pragma once

#include "engine/core/Event.h"
#include "game/onboarding/visual/BaseVisualEvent.h"

namespace engine::ui {
class Button;
class ScrollRect;
}  // namespace engine::ui

namespace InVillage {
class MapInputAction;
}

namespace DynamicVisualEventSystem {

class ButtonVisualEventHandler : public BaseVisualEvent {
 public:
  engine::ui::Button* clickButton = nullptr;
  // The button's object is shown or hidden as these say, at the start and at the end.
  bool isStartOpen = false;
  bool isFinishClose = false;

  // Ends the wait and lets go of the button.
  void ButtonClicked();

  void OnStart() override;
  void OnUpdate() override {}
  void OnEnd() override;

 private:
  engine::Subscription clickSubscription_;
};

class BasicInputVisualEventHandler : public BaseVisualEvent {
 public:
  // True while the primary pointer button did not go down this frame.
  static bool GetInput();

  void OnStart() override {}
  void OnUpdate() override {}
  void OnEnd() override {}
  // Until a press; no default wait after it.
  engine::Task<> OnWait() override;
};

class MapMoveInputVisualEventHandler : public BaseVisualEvent {
 public:
  // Raised through the map hub's OnHoldInput: true lets the camera move.
  bool isInputFree = false;

  void Construct(InVillage::MapInputAction* mapInputAction) { _mapInputAction = mapInputAction; }

  void OnStart() override;
  void OnUpdate() override {}
  void OnEnd() override {}

 private:
  InVillage::MapInputAction* _mapInputAction = nullptr;
};

class ShopInputVisualEventHandler : public BaseVisualEvent {
 public:
  engine::ui::ScrollRect* scrollRect = nullptr;
  float _prevElasticity = 0.0f;

  static bool GetInput();

  // Holds the scroll view's elasticity at 0 until the end.
  void OnStart() override;
  void OnUpdate() override {}
  // Gives the elasticity back when this play's start took it.
  void OnEnd() override;
  engine::Task<> OnWait() override;

 private:
  bool _elasticityTaken = false;
};

}  // namespace DynamicVisualEventSystem
