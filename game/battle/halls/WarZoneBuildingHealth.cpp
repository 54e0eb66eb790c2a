/*
 * Subtracts the damage that arrives through the hall's OnTakeDamage event and carries the result
 * to the bar, the number, the loot display and, at zero, the end of the battle. The full hit
 * points stay in the shared data, while the current ones live here. Initialize must come first, as
 * it stores the shared data and subscribes to the hall.
 */
#include "game/battle/halls/WarZoneBuildingHealth.h"

#include <exception>
#include <string>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/flow/WarZoneFinishController.h"
#include "game/battle/halls/WarZoneBuilding.h"
#include "game/battle/halls/WarZoneBuildingSharedData.h"
#include "game/battle/health/UIImageFillerWarZone.h"
#include "game/battle/loot/UIWarZoneCurrencyManager.h"

namespace WarZone {

float WarZoneBuildingHealth::DestroyedShare(int left, int full) {
  if (full <= 0) return 1.0f;
  // With 30 left of 120 the share is 0.75. The result is not clamped: -10 left of 100 gives 1.1.
  return 1.0f - static_cast<float>(left) / static_cast<float>(full);
}

float WarZoneBuildingHealth::FillOf(int left, int full) {
  if (full <= 0) return 0.0f;
  return static_cast<float>(left) / static_cast<float>(full);
}

bool WarZoneBuildingHealth::Initialize(std::shared_ptr<WarZoneBuildingSharedData> sharedData) {
  _sharedData = std::move(sharedData);
  if (!_sharedData) return false;
  _currentHealth = _sharedData->health;
  if (imageFiller) imageFiller->SetFillAmount(FillOf(_currentHealth, _sharedData->health));
  if (WarZoneBuilding* building = _sharedData->building)
    _onTakeDamage = building->OnTakeDamage().Add([this](int damage) { OnTakeDamageHandler(damage); });
  if (healthText) healthText->text = std::to_string(_currentHealth);
  if (canvasRect && _sharedData->building && _sharedData->building->OwnType() == TargetOwnType::Enemy)
    canvasRect->setAnchoredPosition(enemyOffset);
  // Taken once, before any punch, as the size that every punch starts from and returns to.
  if (engine::Transform* display = Display()) _originalScale = display->localScale();
  return true;
}

// Restores the hit points only; a hall that has fallen stays fallen.
void WarZoneBuildingHealth::ReInitialize() {
  if (!_sharedData) return;
  _currentHealth = _sharedData->health;
  if (imageFiller) imageFiller->SetFillAmount(FillOf(_currentHealth, _sharedData->health));
  if (healthText) healthText->text = std::to_string(_currentHealth);
}

void WarZoneBuildingHealth::OnTakeDamageHandler(int damage) {
  // A fall counts once: a late arrow or blast on the falling hall changes nothing.
  if (!_sharedData || _hasFallen) return;
  WarZoneBuilding* building = _sharedData->building;
  const bool enemy = building && building->OwnType() == TargetOwnType::Enemy;
  const int full = _sharedData->health;

  if (canvasGroup) canvasGroup->alpha = 1;
  _currentHealth -= damage;
  const bool dead = _currentHealth <= 0;
  // Reported before the fall is handled, so the loot display has the last hit before the finish
  // state reaches its listeners. For example, 40 damage to a hall with 30 of 100 left gives -10,
  // so dead is true.
  if (enemy) ReportTownHallAttack(DestroyedShare(_currentHealth, full), dead);
  if (dead) {
    // Set before the listeners run, so that damage dealt from inside one of them is turned away at
    // the top of this handler.
    _hasFallen = true;
    // A failing listener must not keep the battle from ending.
    try {
      if (building) building->OnDead().Invoke(building);
    } catch (const std::exception& e) {
      engine::Debug::LogError(std::string("A listener of the hall's fall failed: ") + e.what(), this);
    }
    if (WarZoneFinishController* finish = _sharedData->warZoneFinishController)
      finish->SetGameState(enemy ? WarGameState::Victory : WarGameState::Defeat);
    engine::GameObject::Destroy(building ? building->gameObject() : gameObject());
    if (imageFiller) imageFiller->SetFillAmount(0);
  }
  if (healthText) healthText->text = std::to_string(_currentHealth);
  if (imageFiller) imageFiller->SetFillAmount(FillOf(_currentHealth, full));
  Punch();
}

void WarZoneBuildingHealth::ReportTownHallAttack(float ratio, bool isDead) {
  if (_sharedData && _sharedData->CurrencyManager) _sharedData->CurrencyManager->ProcessTownHallAttack(ratio, isDead);
}

engine::Transform* WarZoneBuildingHealth::Display() const {
  // The canvas group wins when both are set; with neither the result is null and there is no
  // punch.
  if (canvasGroup) return canvasGroup->transform();
  return canvasRect;
}

void WarZoneBuildingHealth::Punch() {
  engine::Transform* display = Display();
  if (!display || duration <= 0) return;
  // From the start every time: a hit during a punch begins it again.
  _effectTween.Kill();
  // A killed tween leaves the display at whatever scale it had reached, so the scale is put back
  // before the next one.
  display->setLocalScale(_originalScale);
  namespace tw = engine::tween;
  // With a duration of 0.2 and a scaleAmount of 1.15, the display grows to 1.15 times its size in
  // 0.1 and shrinks back in 0.1.
  const float half = duration * 0.5f;
  _effectTween = tw::Sequence::Create();
  _effectTween.Append(tw::Scale(display, _originalScale * scaleAmount, half).SetEase(tw::Ease::OutQuad))
      .Append(tw::Scale(display, _originalScale, half).SetEase(tw::Ease::InQuad));
}

// The tween works on the display's transform, so it must not outlive this component.
void WarZoneBuildingHealth::OnDestroy() { _effectTween.Kill(); }

}  // namespace WarZone
