/*
 * Puts a hall's look on its renderers from the shared type data and level. Initialize keeps the
 * shared data and runs Load; ReInitialize runs Load again, which reads the level afresh. Load
 * settles the sprite names, sets the shadow, then gives the body either an animator controller or
 * a plain sprite.
 */
#include "game/battle/halls/WarZoneBuildingVisualController.h"

#include <string>

#include "engine/render/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/halls/WarZoneBuildingSharedData.h"
#include "game/data/types/BuildingTypeData.h"
#include "game/village/buildings/VillageBuildingVisualController.h"

namespace WarZone {

bool WarZoneBuildingVisualController::Initialize(std::shared_ptr<WarZoneBuildingSharedData> sharedData) {
  _sharedData = std::move(sharedData);
  Load();
  return true;
}

void WarZoneBuildingVisualController::Load() {
  if (!_sharedData || !_sharedData->typeData) return;
  const Global::Data::BuildingTypeData& type = *_sharedData->typeData;
  const int level = _sharedData->level;

  std::string body, shadow;
  if (type.buildingSprites.empty()) {
    // Kinds without authored sprites get the village's placeholder name.
    const std::string& kind = type.typeEnumInfo.empty() ? type.buildingName : type.typeEnumInfo;
    body = InVillage::Buildings::VillageBuildingVisualController::FallbackSpriteName(kind, level);
  } else {
    const Global::Data::BuildingVisualData& visual = type.GetBuildingSpriteByLevel(level);
    body = visual.buildingSprite;
    shadow = visual.shadowSprite;
  }
  // Set ahead of the animator branch, because that branch returns early and the shadow is wanted
  // with either kind of body.
  if (shadowRenderer) shadowRenderer->sprite = engine::Sprite::Get(shadow);

  const std::string controller = type.GetBuildingAnimatorByLevel(level);
  if (animator && !controller.empty()) {
    if (type.category == Global::Data::BuildingCategory::Traps) animator->Play("Trigger", 0, 0);
    animator->setRuntimeAnimatorController(controller);
    // The animator drives the body from here, so the static body sprite is left unassigned.
    return;
  }
  if (buildingRenderer) buildingRenderer->sprite = engine::Sprite::Get(body);
}

}  // namespace WarZone
