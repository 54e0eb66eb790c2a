// The battle's pooled hit effects, one pool per soldier kind. The templates
// in `effectObjects` each carry an EffectObject naming the kind they show;
// the first template of a kind serves it. A kind's pool grows when a hit
// finds all its effects playing, and an effect rejoins it when its particles
// are over. A kind without a template shows nothing (one console error).
#pragma once

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/platform/Prefabs.h"
#include "game/common/BarracksSoldier.h"

namespace WarZone {

class EffectObject;

class WarZoneEffectManager : public engine::MonoBehaviour {
 public:
  void PlayEffect(Global::Data::BarracksSoldier soldierType, engine::Vector3 position, engine::Vector3 direction);
  void ReturnToQueue(EffectObject* effectObject);
  // Idle effects of the kind.
  int IdleCount(Global::Data::BarracksSoldier soldierType);

  // Authored: the hit-effect templates.
  std::vector<engine::PrefabRef> effectObjects;

 protected:
  void Awake() override;

 private:
  // Reads each template's kind (once): an empty queue per kind, and the
  // template that serves it.
  void ReadTemplates();

  bool _templatesRead = false;
  std::map<Global::Data::BarracksSoldier, std::string> _templateOf;
  std::map<Global::Data::BarracksSoldier, std::deque<engine::WeakRef<EffectObject>>> _effectQueue;
  std::set<Global::Data::BarracksSoldier> _reportedMissing;
};

}  // namespace WarZone
