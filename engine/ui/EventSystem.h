// Delivers pointer events to the UI, one per Application (no scene object
// needed; a Canvas makes sure it exists). Each frame in the Input phase,
// after the fed input was applied, it looks at the mouse (buttons 0..2, once
// the mouse has been used) and at each touch:
//  - the object under the pointer is the top-most UI graphic hit (RaycastAll);
//  - press: pointer down to the first object from the hit one upwards that
//    handles it (else the press goes to the first click handler);
//  - release: pointer up to the pressed object, then a click when the click
//    handler under the pointer is the pressed object;
//  - drag: once the pointer moved pixelDragThreshold from where it was
//    pressed, begin-drag/drag/end-drag to the press's drag handler (a press
//    handler that is not the drag handler then gets its pointer up and no
//    click);
//  - enter/exit to the objects the pointer comes over or leaves (and their
//    parents); a touch leaves everything when it ends.
// Handlers are components that are active and enabled.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine::ui {

class Graphic;

class EventSystem : public ApplicationService {
 public:
  EventSystem();
  ~EventSystem() override;

  static EventSystem& current();

  float pixelDragThreshold = 10;

  // The UI graphics under a screen point, top-most first: active, enabled,
  // raycastTarget graphics whose rect holds the point and whose canvas
  // groups all block raycasts.
  std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
  // The mouse (or pointer id -1..-3) / that finger is over such a graphic.
  bool IsPointerOverGameObject() const;
  bool IsPointerOverGameObject(int pointerId) const;

  // One frame of pointer events (run by the Input phase hook).
  void Process();

 private:
  struct PointerState;
  // The frame's graphics, as collected before any handler ran: the first hit
  // test may use them, later ones collect afresh.
  struct FrameGraphics;
  std::vector<RaycastResult> RaycastFirst(Vector2 screenPoint, FrameGraphics& frame) const;
  void ProcessMouse(FrameGraphics& frame);
  void ProcessTouches(FrameGraphics& frame);
  void Press(PointerState& s, const RaycastResult& hit);
  void Release(PointerState& s, const RaycastResult& hit);
  void Drag(PointerState& s);
  void Hover(PointerState& s, GameObject* target);
  void SetCurrent(PointerState& s, const RaycastResult& hit);

  Application* app_;
  Subscription hook_;
  std::unique_ptr<PointerState> mouse_[3];
  Vector2 lastMouse_;
  bool mouseTracked_ = false;
  std::map<int, std::unique_ptr<PointerState>> touches_;
};

}  // namespace engine::ui
