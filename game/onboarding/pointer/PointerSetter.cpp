/*
 * Places a pointer and a click centre in the scene, shows the pointer and fires its animation. The
 * placement comes either from an authored layout picked by popUpValue or straight from the
 * caller's vectors, and both paths end in ShowAndTrigger. Pointer, click centre, animator and
 * layout container are each optional: a null one is skipped, or for the container means that no
 * layout is found.
 */
#include "game/onboarding/pointer/PointerSetter.h"

#include "engine/async/LoopAwaiter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"

namespace DynamicVisualEventSystem {

// The strings have to match the trigger names in the pointer's animator, since SetTrigger is given
// the name.
const std::map<PointerAnimationType, std::string> PointerAnimationData::animationTriggerValue = {
    {PointerAnimationType::HandleUpLeft, "LeftUp"},
    {PointerAnimationType::HandleUpRight, "RightUp"},
    {PointerAnimationType::HandleDownLeft, "LeftDown"},
    {PointerAnimationType::HandleDownRight, "RightDown"},
    {PointerAnimationType::Arrow, "Arrow"},
};

// Refuses negative values and those at or past the end: with 3 layouts, 0 to 2 pass and 3 does
// not. `out` is written only on success.
bool PointerSetter::TryGetLayout(PointerData& out) const {
  if (popUpValue == -1 || !pointerDataContainer) return false;
  const auto& list = pointerDataContainer->DataContainer.Data;
  if (popUpValue < 0 || popUpValue >= static_cast<int32_t>(list.size())) return false;
  out = list[static_cast<size_t>(popUpValue)];
  return true;
}

// Without a valid layout the pointer keeps its place and stays shown or hidden as it was.
void PointerSetter::UpdatePointerTransform() {
  PointerData data;
  if (TryGetLayout(data)) UpdatePointerTransformCore(data);
}

// Lets one yield pass before placing. The layout is looked up again afterwards, since popUpValue
// or the container may have changed meanwhile; the first lookup only spares the wait when there is
// nothing to place.
engine::Task<> PointerSetter::UpdatePointerTransformAsync(engine::CancellationToken token) {
  PointerData data;
  if (!TryGetLayout(data)) co_return;
  co_await engine::Yield(token);
  if (TryGetLayout(data)) UpdatePointerTransformCore(data);
}

// Each of the two transforms is copied on its own, so a layout with only a click centre moves just
// that one, while the pointer is still shown and animated where it stands.
void PointerSetter::UpdatePointerTransformCore(const PointerData& data) {
  if (pointer && data.pointerData) {
    pointer->setLocalScale(data.pointerData->localScale());
    pointer->setPosition(data.pointerData->position());
    pointer->setRotation(data.pointerData->rotation());
  }
  if (clickParent && data.clickCenter) {
    clickParent->setLocalScale(data.clickCenter->localScale());
    clickParent->setPosition(data.clickCenter->position());
    clickParent->setRotation(data.clickCenter->rotation());
  }
  ShowAndTrigger(data.pointerAnimationType);
}

void PointerSetter::UpdatePointerTransform(engine::Vector3 clickCenterPos, engine::Vector3 pointerPos,
                                           PointerAnimationType pointerAnimationType) {
  // Both scales are set to 1, replacing whatever an earlier placement left.
  UpdatePointerTransform(clickCenterPos, pointerPos, {1, 1, 1}, {1, 1, 1}, pointerAnimationType);
}

// Leaves rotation alone: the pointer keeps the one last set, for instance by a layout. The
// overload with a quaternion is the one to use when it matters.
void PointerSetter::UpdatePointerTransform(engine::Vector3 clickCenterPos, engine::Vector3 pointerPos,
                                           engine::Vector3 clickCenterScale, engine::Vector3 pointerScale,
                                           PointerAnimationType pointerAnimationType) {
  if (clickParent) {
    clickParent->setLocalScale(clickCenterScale);
    clickParent->setPosition(clickCenterPos);
  }
  if (pointer) {
    pointer->setLocalScale(pointerScale);
    pointer->setPosition(pointerPos);
  }
  ShowAndTrigger(pointerAnimationType);
}

void PointerSetter::UpdatePointerTransform(engine::Vector3 clickCenterPos, engine::Vector3 pointerPos,
                                           engine::Quaternion pointerRotation, engine::Vector3 clickCenterScale,
                                           engine::Vector3 pointerScale, PointerAnimationType pointerAnimationType) {
  // Set before the shared overload runs, because that one ends by showing the pointer, which then
  // appears already turned.
  if (pointer) pointer->setRotation(pointerRotation);
  UpdatePointerTransform(clickCenterPos, pointerPos, clickCenterScale, pointerScale, pointerAnimationType);
}

void PointerSetter::ShowAndTrigger(PointerAnimationType type) {
  // Activated before the trigger is set, so an animator sitting on the pointer is active when the
  // trigger arrives.
  if (pointer) pointer->gameObject()->SetActive(true);
  // NONE has no trigger: the pointer shows as it stands.
  auto it = PointerAnimationData::animationTriggerValue.find(type);
  if (pointerAnimator && it != PointerAnimationData::animationTriggerValue.end())
    pointerAnimator->SetTrigger(it->second);
}

// Hides the pointer alone; the click centre stays as it is, and the next placement shows the
// pointer again.
void PointerSetter::PointerAreaClose() {
  if (pointer) pointer->gameObject()->SetActive(false);
}

}  // namespace DynamicVisualEventSystem
