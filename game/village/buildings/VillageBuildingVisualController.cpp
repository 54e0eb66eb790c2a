#include "game/village/buildings/VillageBuildingVisualController.h"

#include <cstdint>

#include "engine/render/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/types/BuildingTypeData.h"
#include "game/village/buildings/BuildingSharedData.h"

namespace InVillage::Buildings {

using Global::Data::BuildingCategory;

namespace {

// Sprite::Get hashes the name on every call, and a big village applies the
// same few names thousands of times. Sprites live as long as the process and
// keep their names, so a remembered one is right whenever its name matches.
engine::Sprite* SpriteNamed(const std::string& name) {
  if (name.empty()) return nullptr;
  struct Seen {
    const std::string* name = nullptr;
    engine::Sprite* sprite = nullptr;
  };
  static Seen seen[8];
  Seen& slot = seen[(reinterpret_cast<uintptr_t>(&name) >> 5) & 7];
  if (slot.name != &name || slot.sprite->name() != name) slot = {&name, engine::Sprite::Get(name)};
  return slot.sprite;
}

}  // namespace

std::string VillageBuildingVisualController::FallbackSpriteName(const std::string& kind, int level) {
  return kind + "_L" + std::to_string(level);
}

void VillageBuildingVisualController::InitBuildingSpriteOrAnimator(const BuildingSharedData* sharedData) {
  if (!sharedData || !sharedData->TypeData || !sharedData->DynamicData) return;
  const auto& type = *sharedData->TypeData;
  const int level = sharedData->DynamicData->commonContent.level;

  // The type's own names, not copies: a big village applies thousands.
  static const std::string kNone;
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
  if (shadowRenderer) shadowRenderer->sprite = SpriteNamed(*shadow);

  const std::string animatorOverride = type.GetBuildingAnimatorByLevel(level);
  if (animator && !animatorOverride.empty()) {
    if (type.category == BuildingCategory::Traps) animator->Play("Trigger");
    animator->setRuntimeAnimatorController(animatorOverride);
    return;
  }
  if (buildingRenderer) buildingRenderer->sprite = SpriteNamed(*body);
}

}  // namespace InVillage::Buildings
