/*
 * Applies the look of a building's present level from its type data to whichever parts are set.
 * The shadow is set in every case; then an animator override, if there is one and an animator to
 * take it, is used in place of the body sprite. Nothing is remembered between calls, so a level
 * change shows only after another call.
 */
#include "game/village/buildings/VillageBuildingVisualController.h"

#include "engine/render/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/types/BuildingTypeData.h"
#include "game/village/buildings/BuildingSharedData.h"

namespace InVillage::Buildings {

using Global::Data::BuildingCategory;

std::string VillageBuildingVisualController::FallbackSpriteName(const std::string& kind, int level) {
  return kind + "_L" + std::to_string(level);
}

void VillageBuildingVisualController::InitBuildingSpriteOrAnimator(const BuildingSharedData* sharedData) {
  if (!sharedData || !sharedData->TypeData || !sharedData->DynamicData) return;
  const auto& type = *sharedData->TypeData;
  const int level = sharedData->DynamicData->commonContent.level;

  // The type's own names, not copies: a big village applies thousands.
  static const std::string kNone;
  // Holds the generated name, because body is just a pointer and is read at the very end. Kind
  // "Mine" at level 2 gives "Mine_L2".
  std::string fallback;
  const std::string* body = &fallback;
  const std::string* shadow = &kNone;
  if (type.buildingSprites.empty()) {
    const std::string& kind = type.typeEnumInfo.empty() ? type.buildingName : type.typeEnumInfo;
    fallback = FallbackSpriteName(kind, level);
  } else {
    const auto& visual = type.GetBuildingSpriteByLevel(level);
    body = &visual.buildingSprite;
    shadow = &visual.shadowSprite;
  }
  if (shadowRenderer) shadowRenderer->sprite = engine::Sprite::Get(*shadow);

  const std::string animatorOverride = type.GetBuildingAnimatorByLevel(level);
  if (animator && !animatorOverride.empty()) {
    if (type.category == BuildingCategory::Traps) animator->Play("Trigger");
    animator->setRuntimeAnimatorController(animatorOverride);
    // Leaving here keeps the body renderer's present sprite untouched.
    return;
  }
  if (buildingRenderer) buildingRenderer->sprite = engine::Sprite::Get(*body);
}

}  // namespace InVillage::Buildings
