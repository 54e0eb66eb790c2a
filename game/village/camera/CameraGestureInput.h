// Turns the player's pan and pinch gestures into the map input hub's camera
// requests: a one-finger (or left-button) drag that leaves the dead zone
// raises OnMoveCamera with the frame's pointer movement over the screen
// height; a two-finger pinch and the scroll wheel raise OnZoomCamera
// (fingers closing, or scrolling back, widen the view). A press that starts
// over the UI, or where `panBlocker` says (a building being moved), does not pan.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace InVillage {

class MapInputAction;

class CameraGestureInput : public engine::MonoBehaviour {
 public:
  void Construct(MapInputAction* mapInputAction);

  // Authored.
  float deadZoneRadius = 10;  // pixels
  float pinchZoomScale = 1;
  float scrollZoomScale = 1;
  // Asked at each press with its screen point; true keeps that press from panning.
  std::function<bool(engine::Vector3)> panBlocker;

 protected:
  void OnDisable() override;
  void Update() override;

 private:
  void Pan(bool pressed, bool held, engine::Vector2 position);
  void Pinch();

  MapInputAction* _mapInputAction = nullptr;
  engine::Vector2 pressPosition_;
  engine::Vector2 lastPosition_;
  bool pressActive_ = false;
  bool blocked_ = false;
  bool panning_ = false;
};

}  // namespace InVillage
