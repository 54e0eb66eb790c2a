/*
 * Answers pointer questions for the village map by casting a ray through a screen point onto the
 * ground and rounding the hit to a cell. Initialize must run first: without a usable camera the
 * raycast fails, and the cell queries return false. The queries differ in how they treat the UI
 * and in the range of cells they accept.
 */
#include "game/village/map/MapHelper.h"

#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/physics/Plane.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/core/utilities/VectorExtensions.h"

namespace InVillage::Map {

void MapHelper::Initialize(int detectionLayer) { Initialize(engine::Camera::main(), detectionLayer); }

void MapHelper::Initialize(engine::Camera* camera, int detectionLayer) {
  camera_ = camera;
  detectionLayer_ = detectionLayer;
}

engine::Camera* MapHelper::camera() { return camera_.get(); }

bool MapHelper::IsPointerOverUI() {
  auto& events = engine::ui::EventSystem::current();
  if (events.IsPointerOverGameObject()) return true;
  // The pointer query without an id is tried first, then the first finger by its id. The count is
  // tested before GetTouch, so touch 0 is read only while a touch exists.
  return engine::Input::touchCount() > 0 && events.IsPointerOverGameObject(engine::Input::GetTouch(0).fingerId);
}

// On failure hitPoint is left as it was, so callers must test the result before using it.
bool MapHelper::RaycastGround(engine::Vector3 screenPoint, engine::Vector3& hitPoint) {
  engine::Camera* cam = camera_.usable() ? camera_.get() : nullptr;
  if (!cam) return false;
  engine::Ray ray = cam->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f});
  float enter = 0;
  if (!engine::Plane(engine::Vector3::up(), 0.0f).Raycast(ray, enter)) return false;
  // The reach is measured along the ray from the camera, not across the ground: with a detection
  // value of 100, a hit at distance 120 is refused.
  if (detectionLayer_ > 0 && enter > static_cast<float>(detectionLayer_)) return false;
  hitPoint = ray.GetPoint(enter);
  return true;
}

bool MapHelper::IsInMap(engine::Vector3 screenPoint, engine::Vector2Int& cell, bool ignoreUIInput) {
  cell = {0, 0};
  if (!ignoreUIInput && IsPointerOverUI()) return false;
  engine::Vector3 hit;
  if (!RaycastGround(screenPoint, hit)) return false;
  cell = Core::VectorExtensions::ConvertToMidPoint(hit);
  return cell.x >= 0 && cell.x <= 65 && cell.y >= 0 && cell.y <= 65;
}

bool MapHelper::GetMidPointForCamera(engine::Vector2Int& cell) {
  cell = {0, 0};
  const engine::Vector3 centre{static_cast<float>(engine::Screen::width()) * 0.5f,
                               static_cast<float>(engine::Screen::height()) * 0.5f, 0.0f};
  if (!IsPointerOverUI()) return false;
  engine::Vector3 hit;
  // The ray goes through the screen centre, not the pointer, which rests on the button being
  // pressed.
  if (!RaycastGround(centre, hit)) return false;
  cell = Core::VectorExtensions::ConvertToMidPoint(hit);
  return cell.x <= 66 && cell.y <= 66;
}

bool MapHelper::IsInBuildNode(engine::Vector3 screenPoint, engine::Vector2Int buildMidPoint, int scale) {
  if (IsPointerOverUI()) return false;
  engine::Vector3 hit;
  if (!RaycastGround(screenPoint, hit)) return false;
  engine::Vector2Int cell = Core::VectorExtensions::ConvertToMidPoint(hit);
  if (cell.x > 66 || cell.y > 66) return false;
  // With scale 3 half is 1, so for midpoint (10, 10) the cell (11, 9) counts and (12, 10) does
  // not.
  const int half = scale / 2;
  return std::abs(cell.x - buildMidPoint.x) <= half && std::abs(cell.y - buildMidPoint.y) <= half;
}

}  // namespace InVillage::Map
