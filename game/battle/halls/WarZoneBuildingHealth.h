// A town hall's hit points and their display: a bar, the number left and a
// punch of the display at every hit. Hits on the opponent's hall report the
// destroyed share to the loot display; the fall reports itself, leaves the
// targets, ends the battle (Victory for the opponent's hall, Defeat for the
// player's) and destroys the hall, all before the attacker's damage call
// returns. A fallen hall takes no further hits.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "game/battle/halls/IWarZoneBuilding.h"

namespace engine::ui {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace WarZone {

class UIImageFillerWarZone;

class WarZoneBuildingHealth : public engine::MonoBehaviour, public IWarZoneBuilding {
 public:
  // 1 - left / full; a full of 0 or less (bad data) counts as all lost.
  static float DestroyedShare(int left, int full);
  // left / full for the bar; empty for a full of 0 or less.
  static float FillOf(int left, int full);

  bool Initialize(std::shared_ptr<WarZoneBuildingSharedData> sharedData) override;
  void ReInitialize() override;
  void OnTakeDamageHandler(int damage);

  int CurrentHealth() const { return _currentHealth; }
  bool HasFallen() const { return _hasFallen; }

  // The display: made opaque at the first hit and punched at every hit.
  engine::ui::CanvasGroup* canvasGroup = nullptr;
  UIImageFillerWarZone* imageFiller = nullptr;
  engine::ui::Text* healthText = nullptr;
  // The display's rectangle; on the opponent's hall it goes to enemyOffset.
  engine::ui::RectTransform* canvasRect = nullptr;
  engine::Vector2 enemyOffset{0, 0};
  // Kept with the template; the punch has its own eases.
  engine::tween::Ease ease = engine::tween::Ease::OutQuad;
  // One punch: out to scaleAmount times the display's scale and back.
  float duration = 0.2f;
  float scaleAmount = 1.15f;

 protected:
  // Tells the loot display how much of the opponent's hall is gone.
  virtual void ReportTownHallAttack(float ratio, bool isDead);
  void OnDestroy() override;

 private:
  engine::Transform* Display() const;
  void Punch();

  std::shared_ptr<WarZoneBuildingSharedData> _sharedData;
  int _currentHealth = 0;
  bool _hasFallen = false;
  engine::tween::Sequence _effectTween;
  engine::Vector3 _originalScale{1, 1, 1};
  engine::Subscription _onTakeDamage;
};

}  // namespace WarZone
