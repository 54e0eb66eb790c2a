// The village scene's one reader of the primary pointer (the left mouse
// button, or the first touch). Each frame it turns press, hold, drag and
// release into cell events on the map input hub: a tap selects, a press held
// in place on the map is a hold, a press that leaves the dead zone is a drag
// (which moves the selected building only when it started on it), a release
// off the map (or over the UI) frees the camera, and every release reports
// what was under the pointer. What those events mean for the buildings is
// the selection filter's business.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
}

namespace InVillage {

class MapInputAction;
class MapInputData;
class UIButtonActionManager;
class VillageBuildingsInputFilter;

class InVillageMapInput : public engine::MonoBehaviour {
 public:
  // The injection: stores the services and listens to the panel hub.
  void ConstructMapGrid(MapInputAction* mapInputAction, VillageBuildingsInputFilter* villageBuildingsInputFilter,
                        UIButtonActionManager* actionManager);
  void Construct(MapInputAction* mapInputAction, VillageBuildingsInputFilter* villageBuildingsInputFilter,
                 UIButtonActionManager* actionManager) {
    ConstructMapGrid(mapInputAction, villageBuildingsInputFilter, actionManager);
  }

  void ZoomCamera(float scrollDelta);

  bool IsHolding() const { return _isHolding; }
  bool IsDragging() const { return _mouseMoveDetected; }
  bool IsPanelOpen() const { return _isPanelOpen; }

  // Authored.
  MapInputData* data = nullptr;
  float deadZoneRadius = 5;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void HandleMouseDown(engine::Vector3 pointer);
  void HandleMouseHold(engine::Vector3 pointer);
  void HandleMouseUp(engine::Vector3 pointer);
  void ClickAction(engine::Vector3 mousePosition);
  void ResetFields();
  void SubscribePanelListeners();

  engine::WeakRef<engine::Camera> _camera;
  MapInputAction* _mapInputAction = nullptr;
  UIButtonActionManager* _actionManager = nullptr;
  VillageBuildingsInputFilter* _villageBuildingsInputFilter = nullptr;
  engine::Vector3 _lastMousePosition;
  engine::Vector3 _currentMousePosition;
  float _currentHoldTime = 0;
  bool _mouseMoveDetected = false;
  bool _isHolding = false;
  bool _isBuildingSelected = false;
  bool _isPanelOpen = false;
  std::vector<engine::Subscription> _subscriptions;
};

}  // namespace InVillage
