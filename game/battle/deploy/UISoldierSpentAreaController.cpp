/*
 * Fills one summary row from a count and a kind's type data, leaving out any widget that is not
 * set.
 */
#include "game/battle/deploy/UISoldierSpentAreaController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/types/SoldierTypeData.h"

namespace WarZone {

void UISoldierSpentAreaController::InitSpentArea(int spentNum, const Global::Data::SoldierTypeData* typeData) {
  // Without type data the image keeps the sprite it already has; it is not cleared.
  if (typeData) SetSoldierImage(engine::Sprite::Get(typeData->GetSoldierSpriteForUI(true)));
  SpentTextUpdate(spentNum);
  if (soldierArea) soldierArea->SetActive(true);
}

// Can be called alone to change the count later, since it also shows the row and leaves the
// picture untouched.
void UISoldierSpentAreaController::SpentTextUpdate(int spentNum) {
  if (soldierArea) soldierArea->SetActive(true);
  if (spentText) spentText->text = "x" + std::to_string(spentNum);
}

void UISoldierSpentAreaController::SetSoldierImage(engine::Sprite* sprite) {
  if (soldierImage) soldierImage->sprite = sprite;
}

}  // namespace WarZone
