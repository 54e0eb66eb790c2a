/*
 * Shows the generated opponent's icon and name. Construct subscribes to the generator, a
 * notification replaces the stored copy and fills the widgets that are set, and disabling ends the
 * subscription.
 */
#include "game/battle/panels/UIVillageProfileController.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/opponent/FakeDataGenerator.h"

namespace WarZone {

void UIVillageProfileController::Construct(FakeDataGenerator* fakeDataGenerator) {
  _fakeDataGenerator = fakeDataGenerator;
  // Dropped first, so a repeated Construct, even with null, keeps no subscription to the earlier
  // generator.
  _generated.Reset();
  if (_fakeDataGenerator)
    _generated =
        _fakeDataGenerator->AddOnGeneratedNewFakeData([this](const FakeData& d) { OnGeneratedNewFakeData(d); });
}

// Enabling again does not resubscribe; that takes another Construct.
void UIVillageProfileController::OnDisable() { _generated.Reset(); }

void UIVillageProfileController::OnGeneratedNewFakeData(const FakeData& fakeData) {
  _fakeData = fakeData;
  if (enemyProfileImage) enemyProfileImage->sprite = engine::Sprite::Get(_fakeData.profile.icon);
  if (enemyProfileNameText) enemyProfileNameText->text = _fakeData.profile.name;
}

}  // namespace WarZone
