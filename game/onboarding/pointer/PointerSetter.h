// Pointer guidance: the hand or arrow (the pointer) and the click highlight
// (the click centre) on the tutorial's overlay canvas, where a world position
// is a screen position in pixels. PointerSetter places both, from an authored
// layout or from given points, fires the pointer's animation trigger, and
// hides the pointer. The layouts sit in the scene's PointerDataContainer.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/onboarding/visual/DynamicVisualDataContainer.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

namespace DynamicVisualEventSystem {

enum class PointerAnimationType : int32_t {
  NONE = 0,
  HandleUpLeft = 1,
  HandleUpRight = 2,
  HandleDownLeft = 3,
  HandleDownRight = 4,
  Arrow = 5,
};

struct PointerAnimationData {
  // The animator trigger of each type; NONE has none.
  static const std::map<PointerAnimationType, std::string> animationTriggerValue;
};

// An authored layout: the click centre and the pointer copy the local scale,
// position and rotation of the two transforms.
struct PointerData {
  engine::Transform* clickCenter = nullptr;
  engine::Transform* pointerData = nullptr;
  PointerAnimationType pointerAnimationType = PointerAnimationType::NONE;
};

class PointerDataContainer : public engine::MonoBehaviour {
 public:
  DynamicVisualDataContainer<PointerData> DataContainer;
};

class PointerSetter {
 public:
  // Authored. popUpValue -1: no layout.
  int32_t popUpValue = -1;
  engine::Transform* clickParent = nullptr;
  engine::Transform* pointer = nullptr;
  engine::Animator* pointerAnimator = nullptr;
  engine::GameObject* pointerPanel = nullptr;
  PointerDataContainer* pointerDataContainer = nullptr;

  // Applies the layout at popUpValue; nothing without one.
  void UpdatePointerTransform();
  // The same one frame later (once a list has laid out what moved), unless
  // `token` is cancelled first. The layout is looked up again then.
  engine::Task<> UpdatePointerTransformAsync(engine::CancellationToken token = {});
  void UpdatePointerTransformCore(const PointerData& data);
  void UpdatePointerTransform(engine::Vector3 clickCenterPos, engine::Vector3 pointerPos,
                              PointerAnimationType pointerAnimationType);
  void UpdatePointerTransform(engine::Vector3 clickCenterPos, engine::Vector3 pointerPos,
                              engine::Vector3 clickCenterScale, engine::Vector3 pointerScale,
                              PointerAnimationType pointerAnimationType);
  void UpdatePointerTransform(engine::Vector3 clickCenterPos, engine::Vector3 pointerPos,
                              engine::Quaternion pointerRotation, engine::Vector3 clickCenterScale,
                              engine::Vector3 pointerScale, PointerAnimationType pointerAnimationType);
  // Hides the pointer; the click centre stays.
  void PointerAreaClose();

  // The layout at popUpValue, when there is one.
  bool TryGetLayout(PointerData& out) const;

 private:
  void ShowAndTrigger(PointerAnimationType type);
};

}  // namespace DynamicVisualEventSystem
