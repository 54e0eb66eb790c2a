// The pool of the archers' arrows: made from `arrowPrefab` on demand, under
// no parent; an arrow goes back once its flight ends.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/platform/Prefabs.h"
#include "game/core/pools/ObjectPool.h"

namespace WarZone {

class WarZoneArrow;

class WarZoneArrowManager : public engine::MonoBehaviour {
 public:
  WarZoneArrow* GetArrow();
  void ReturnToPool(WarZoneArrow* arrow);
  // Arrows waiting in the pool.
  int IdleCount();

  // Authored: the arrow template.
  engine::PrefabRef arrowPrefab{"WarZone/Arrow"};

 protected:
  void Awake() override;

 private:
  InVillage::ObjectPool<WarZoneArrow>& Pool();

  std::optional<InVillage::ObjectPool<WarZoneArrow>> _arrowPool;
};

}  // namespace WarZone
