/*
 * Turns the soldier's damage events into lost health, a bar fill and finally its death. Initialize
 * sets the full health and subscribes, so damage raised before it goes unheard; OnDisable ends the
 * subscription. The currency manager, the bar and its canvas group are optional.
 */
#include "game/battle/soldier/WarZoneSoldierHealth.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/battle/health/UIImageFillerWarZone.h"
#include "game/battle/loot/UIWarZoneCurrencyManager.h"
#include "game/battle/soldier/WarZoneSoldier.h"
#include "game/battle/soldier/WarZoneSoldierSharedData.h"

namespace WarZone {

void WarZoneSoldierHealth::Construct(UIWarZoneCurrencyManager* currencyManager) { _currencyManager = currencyManager; }

bool WarZoneSoldierHealth::Initialize(WarZoneSoldierSharedData* sharedData) {
  if (!sharedData || !sharedData->warZoneSoldier) return false;
  _sharedData = sharedData;
  Fill(1);
  _currentHealth = sharedData->warLevelData.health;
  _damageHandler = sharedData->warZoneSoldier->OnTakeDamage().Add([this](int damage) { OnTakeDamageHandler(damage); });
  return true;
}

void WarZoneSoldierHealth::OnTakeDamageHandler(int damage) {
  // Destroy takes effect at the end of the frame, so further hits can still arrive after the fatal
  // one.
  if (!_sharedData || _currentHealth <= 0) return;
  if (canvasGroup) canvasGroup->alpha = 1;
  _currentHealth -= damage;
  WarZoneSoldier* soldier = _sharedData->warZoneSoldier;
  if (_currentHealth <= 0) {
    if (soldier->OwnType() == TargetOwnType::Enemy && _currencyManager) _currencyManager->OnEnemySoldierKilled();
    // Raised before Destroy is requested, so that soldiers aiming at this one drop it while it
    // still exists.
    soldier->OnDead().Invoke(soldier);
    Fill(0);
    engine::GameObject::Destroy(soldier->gameObject());
    return;
  }
  // With a maximum of 100 and a hit of 30, the bar shows 70 / 100 = 0.7; without the casts,
  // integer division would give 0.
  const int health = _sharedData->warLevelData.health;
  // A maximum of 0 or less is a data error: the bar shows it as lost.
  Fill(health > 0 ? static_cast<float>(_currentHealth) / static_cast<float>(health) : 0.0f);
}

void WarZoneSoldierHealth::Fill(float value) {
  if (imageFiller) imageFiller->SetFillAmount(value);
}

void WarZoneSoldierHealth::OnDisable() {
  if (_sharedData && _sharedData->warZoneSoldier) _damageHandler.Reset();
}

}  // namespace WarZone
