/*
 * Reduces touch and mouse input to one pointer phase per frame and runs a small press state
 * machine on it. A press records its origin and whether it hit the active building; held frames
 * then turn it into either a hold or a drag, and the release picks the final event and clears the
 * state. The flags exclude each other in practice: once a drag is detected no hold can begin, and
 * once a hold has begun the dead zone is no longer tested. An open panel suspends all of this.
 */
#include "game/village/input/InVillageMapInput.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/village/hubs/MapInputAction.h"
#include "game/village/hubs/UIButtonActionManager.h"
#include "game/village/input/MapInputData.h"
#include "game/village/input/VillageBuildingsInputFilter.h"
#include "game/village/map/MapHelper.h"

namespace InVillage {

namespace {

enum class PointerPhase { None, Down, Held, Up };

// The primary pointer: the first touch when there is one, else the left button.
PointerPhase ReadPointer(engine::Vector3& position) {
  // While a touch exists the mouse is not read, so one gesture cannot arrive through both.
  if (engine::Input::touchCount() > 0) {
    const engine::Touch touch = engine::Input::GetTouch(0);
    position = {touch.position.x, touch.position.y, 0};
    switch (touch.phase) {
      case engine::TouchPhase::Began:
        return PointerPhase::Down;
      case engine::TouchPhase::Moved:
      case engine::TouchPhase::Stationary:
        return PointerPhase::Held;
      // Any remaining phase counts as a release, so a touch that ends in another way still clears
      // the press state.
      default:
        return PointerPhase::Up;
    }
  }
  position = engine::Input::mousePosition();
  if (engine::Input::GetMouseButtonDown(0)) return PointerPhase::Down;
  if (engine::Input::GetMouseButton(0)) return PointerPhase::Held;
  if (engine::Input::GetMouseButtonUp(0)) return PointerPhase::Up;
  return PointerPhase::None;
}

}  // namespace

void InVillageMapInput::ConstructMapGrid(MapInputAction* mapInputAction,
                                         VillageBuildingsInputFilter* villageBuildingsInputFilter,
                                         UIButtonActionManager* actionManager) {
  _mapInputAction = mapInputAction;
  _villageBuildingsInputFilter = villageBuildingsInputFilter;
  _actionManager = actionManager;
  // Covers injection after OnEnable, which found no hub to listen to. When injection comes first,
  // OnEnable subscribes instead.
  if (isActiveAndEnabled()) SubscribePanelListeners();
}

// Held while enabled.
void InVillageMapInput::SubscribePanelListeners() {
  // Dropping the old subscriptions first keeps repeated calls from listening twice.
  _subscriptions.clear();
  if (!_actionManager) return;
  _subscriptions.push_back(_actionManager->OnPanelOpenButtonClick.Add([this](UIPanelEnum) { _isPanelOpen = true; }));
  _subscriptions.push_back(_actionManager->OnPanelCloseButtonClick.Add([this](UIPanelEnum) { _isPanelOpen = false; }));
}

void InVillageMapInput::Awake() {
  Map::MapHelper::Initialize(data ? data->DetectionLayer() : 0);
  _camera = engine::Camera::main();
}

void InVillageMapInput::OnEnable() { SubscribePanelListeners(); }

void InVillageMapInput::OnDisable() { _subscriptions.clear(); }

void InVillageMapInput::ZoomCamera(float scrollDelta) {
  if (_mapInputAction) _mapInputAction->OnZoomCamera.Invoke(scrollDelta);
}

void InVillageMapInput::Update() {
  engine::Vector3 pointer;
  // While a panel is open the map raises no tap, hold or drag; a press that
  // began before the panel opened is forgotten.
  if (_isPanelOpen) {
    ResetFields();
    return;
  }
  switch (ReadPointer(pointer)) {
    case PointerPhase::Down:
      HandleMouseDown(pointer);
      break;
    case PointerPhase::Held:
      HandleMouseHold(pointer);
      break;
    case PointerPhase::Up:
      HandleMouseUp(pointer);
      break;
    case PointerPhase::None:
      break;
  }
}

void InVillageMapInput::HandleMouseDown(engine::Vector3 pointer) {
  _currentMousePosition = pointer;
  // Stays at the press point until a hold begins, so the dead zone is measured from where the
  // press started and not from the previous frame.
  _lastMousePosition = pointer;
  engine::Vector2Int cell;
  // A press off the grid leaves the flag false, as ResetFields set it, and a drag from there moves
  // no building.
  if (Map::MapHelper::IsInMap(pointer, cell, true))
    _isBuildingSelected = _villageBuildingsInputFilter && _villageBuildingsInputFilter->IsActiveBuildingIsInPoint(cell);
}

void InVillageMapInput::HandleMouseHold(engine::Vector3 pointer) {
  if (!_mapInputAction) return;
  engine::Vector2Int cell;
  if (_isHolding) {
    _lastMousePosition = pointer;
    // Off the grid too: the cell may lie outside, or be (0, 0) without a hit.
    Map::MapHelper::IsInMap(pointer, cell, true);
    _mapInputAction->OnHoldingAndMoving.Invoke(cell);
    return;
  }
  // A drag that did not start on the active building raises no cell event while it is held.
  if (_mouseMoveDetected) {
    if (_isBuildingSelected && Map::MapHelper::IsInMap(pointer, cell, true))
      _mapInputAction->OnHoldingAndMoving.Invoke(cell);
    return;
  }
  _currentMousePosition = pointer;
  const engine::Vector2 moved{_currentMousePosition.x - _lastMousePosition.x,
                              _currentMousePosition.y - _lastMousePosition.y};
  // With a radius of 5, a move of (3, 4) has length 5 and is still in place, while (4, 4) is about
  // 5.7 and becomes a drag. The frame that crosses the limit raises nothing itself.
  if (moved.magnitude() > deadZoneRadius) {
    _mouseMoveDetected = true;
    return;
  }
  if (!Map::MapHelper::IsInMap(pointer, cell, true)) return;
  // Time adds up on held frames over the grid, after the dead-zone test. With a hold time of 0.35
  // and frames of 0.1 s, the hold begins on the fourth such frame; without the data asset it
  // begins on the first.
  _currentHoldTime += engine::Time::deltaTime();
  if (_currentHoldTime >= (data ? data->HoldTime() : 0.0f)) {
    _isHolding = true;
    _mapInputAction->OnHoldingBegin.Invoke(cell);
  }
}

void InVillageMapInput::HandleMouseUp(engine::Vector3 pointer) {
  if (_mapInputAction) {
    engine::Vector2Int cell;
    // The order decides the meaning: off the map wins over a hold, a hold over a tap. A finished
    // drag is reported when the release cell lies on the active building, and otherwise raises no
    // cell event.
    if (!Map::MapHelper::IsInMap(pointer, cell, false))
      _mapInputAction->OnFreeCamera.Invoke();
    else if (_isHolding)
      _mapInputAction->OnHoldingDone.Invoke(cell);
    else if (!_mouseMoveDetected)
      _mapInputAction->OnSelectNode.Invoke(cell);
    else if (_villageBuildingsInputFilter && _villageBuildingsInputFilter->IsActiveBuildingIsInPoint(cell))
      _mapInputAction->OnHoldingDone.Invoke(cell);
    // Runs after the cell event, whichever it was, and relies on the hub check above because it
    // does not repeat it.
    ClickAction(pointer);
  }
  ResetFields();
}

void InVillageMapInput::ClickAction(engine::Vector3 mousePosition) {
  if (Map::MapHelper::IsPointerOverUI()) {
    const auto hits = engine::ui::EventSystem::current().RaycastAll({mousePosition.x, mousePosition.y});
    if (!hits.empty() && hits.front().gameObject)
      _mapInputAction->OnClickUI.Invoke(hits.front().gameObject->GetInstanceID());
    // Stops here even when no UI object was reported, so a world object behind the interface gets
    // no click.
    return;
  }
  // The camera is held weakly from Awake and may be gone by now.
  engine::Camera* camera = _camera.get();
  if (!camera) return;
  engine::RaycastHit hit;
  // Transforms carry no id of their own here; their object's stands for them.
  if (engine::Physics::Raycast(camera->ScreenPointToRay(mousePosition), hit) && hit.gameObject())
    _mapInputAction->OnClickSceneObject.Invoke(hit.gameObject()->GetInstanceID());
}

void InVillageMapInput::ResetFields() {
  _isBuildingSelected = false;
  _mouseMoveDetected = false;
  _isHolding = false;
  _currentHoldTime = 0;
}

}  // namespace InVillage
