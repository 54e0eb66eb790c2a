// The soldier's hit points and bar. Each hit shows the bar; the hit that
// takes it to 0 or below reports an opponent's kill, raises the soldier's
// OnDead and destroys it. A fallen soldier ignores further hits, so each
// fall counts once.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/battle/loot/UIWarZoneCurrencyManager.h"
#include "game/battle/soldier/IWarZoneSoldierComponent.h"

namespace engine::ui {
class CanvasGroup;
}

namespace WarZone {

class UIImageFillerWarZone;

class WarZoneSoldierHealth final : public engine::MonoBehaviour, public IWarZoneSoldierInitialize {
 public:
  void Construct(UIWarZoneCurrencyManager* currencyManager);
  bool Initialize(WarZoneSoldierSharedData* sharedData) override;
  void OnTakeDamageHandler(int damage);

  int CurrentHealth() const { return _currentHealth; }

  engine::ui::CanvasGroup* canvasGroup = nullptr;
  UIImageFillerWarZone* imageFiller = nullptr;

 protected:
  void OnDisable() override;

 private:
  void Fill(float value);

  WarZoneSoldierSharedData* _sharedData = nullptr;
  int _currentHealth = 0;
  UIWarZoneCurrencyManager* _currencyManager = nullptr;
  engine::Subscription _damageHandler;
};

}  // namespace WarZone
