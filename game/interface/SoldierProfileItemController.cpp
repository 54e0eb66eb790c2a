/*
 * Shows one soldier kind in either of two states, with SetLocked as the single place that switches
 * between them. SetTypeData loads the pictures for both states up front, so a later lock or unlock
 * only toggles objects.
 */
#include "game/interface/SoldierProfileItemController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/types/SoldierTypeData.h"

namespace InGameUI {

void SoldierProfileItemController::SetTypeData(const Global::Data::SoldierTypeData& typeData) {
  if (soldierImage) soldierImage->sprite = engine::Sprite::Get(typeData.GetSoldierSpriteForUI(true));
  if (soldierLockedImage) soldierLockedImage->sprite = engine::Sprite::Get(typeData.GetSoldierSpriteForUI(false));
}

void SoldierProfileItemController::SetSoldierLevelText(int level) {
  SetLocked(false);
  if (soldierLevelText) soldierLevelText->text = std::to_string(level);
}

void SoldierProfileItemController::SetLocked(bool locked) {
  _locked = locked;
  // Exactly one of the two pictures is active afterwards, and the lock mark follows the greyed
  // one.
  if (soldierImage) soldierImage->gameObject()->SetActive(!locked);
  if (soldierLockedImage) soldierLockedImage->gameObject()->SetActive(locked);
  if (lockedImage) lockedImage->SetActive(locked);
}

}  // namespace InGameUI
