/*
 * Applies the opponent's animator controller to the flag whenever the generator announces an
 * opponent.
 */
#include "game/battle/panels/FlagAnimationController.h"

#include "engine/render/Animator.h"
#include "game/battle/opponent/FakeDataGenerator.h"

namespace WarZone {

void FlagAnimationController::Construct(FakeDataGenerator* fakeDataGenerator) {
  _fakeDataGenerator = fakeDataGenerator;
  // Dropped first, so a repeated Construct leaves no old subscription behind, even when the new
  // generator is null.
  _generated.Reset();
  if (_fakeDataGenerator)
    _generated =
        _fakeDataGenerator->AddOnGeneratedNewFakeData([this](const FakeData& d) { OnGeneratedNewFakeData(d); });
}

void FlagAnimationController::OnDisable() { _generated.Reset(); }

void FlagAnimationController::OnGeneratedNewFakeData(const FakeData& fakeData) {
  _fakeData = fakeData;
  if (animator) animator->setRuntimeAnimatorController(_fakeData.profile.animator);
}

}  // namespace WarZone
