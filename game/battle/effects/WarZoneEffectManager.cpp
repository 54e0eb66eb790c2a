/*
 * Lends out hit effects from a queue per soldier kind. The templates are read once to learn which
 * kind each serves; a hit then takes the front idle effect or instantiates one, and the effect's
 * end callback puts it back. An effect is in its queue only while idle. The queues hold weak
 * references, so effects destroyed elsewhere are swept out before a queue is used or counted.
 */
#include "game/battle/effects/WarZoneEffectManager.h"

#include <exception>

#include "engine/core/Console.h"
#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/battle/effects/EffectObject.h"

namespace WarZone {

void WarZoneEffectManager::Awake() { ReadTemplates(); }

void WarZoneEffectManager::ReadTemplates() {
  // PlayEffect calls this too, so a hit that comes before Awake still finds its template. The flag
  // is set before the loop, so failed templates are not tried again.
  if (_templatesRead) return;
  _templatesRead = true;
  // A template's kind lives on its EffectObject: build each once under an
  // inactive holder, where nothing of it awakes or plays, and read it there.
  auto* holder = engine::GameObject::Create("EffectTemplateProbe");
  holder->SetActive(false);
  for (const engine::PrefabRef& ref : effectObjects) {
    // Caught per template, so one that throws neither stops the rest nor leaves the holder behind.
    try {
      engine::GameObject* probe = engine::Instantiate(ref.name, holder->transform());
      const EffectObject* effect = probe ? probe->GetComponent<EffectObject>() : nullptr;
      if (!effect) {
        engine::Debug::LogError("Hit effect template '" + ref.name + "' has no EffectObject", this);
        continue;
      }
      // try_emplace keeps an existing entry, which is how the first template of a kind wins.
      _templateOf.try_emplace(effect->soldierType, ref.name);
      _effectQueue.try_emplace(effect->soldierType);
    } catch (const std::exception& e) {
      engine::Debug::LogException(e, this);
    }
  }
  // Takes the probes with it, as they are its children; only the template names are kept.
  engine::GameObject::DestroyImmediate(holder);
}

void WarZoneEffectManager::PlayEffect(Global::Data::BarracksSoldier soldierType, engine::Vector3 position,
                                      engine::Vector3 direction) {
  ReadTemplates();
  auto& queue = _effectQueue[soldierType];
  std::erase_if(queue, [](const engine::WeakRef<EffectObject>& e) { return !e.usable(); });
  if (queue.empty()) {
    const auto it = _templateOf.find(soldierType);
    if (it == _templateOf.end()) {
      // insert reports true only the first time, so a kind hit many times logs one error.
      if (_reportedMissing.insert(soldierType).second)
        engine::Debug::LogError(std::string("No hit effect template for ") + std::string(engine::EnumName(soldierType)),
                                this);
      return;
    }
    engine::GameObject* go = engine::Instantiate(it->second, position, engine::Quaternion::identity());
    auto* created = go ? go->GetComponent<EffectObject>() : nullptr;
    if (!created) return;
    // A new effect passes through the queue as well, so the code below serves both cases.
    queue.emplace_back(created);
  }
  EffectObject* effect = queue.front().get();
  // Taken out while it plays, so a second hit cannot get the same effect.
  queue.pop_front();
  // Must come before OnPlay: enabling runs the effect's OnEnable, which cancels the wait, and the
  // effect would then never return to its queue.
  effect->gameObject()->SetActive(true);
  // An effect can outlive this manager; the weak reference then gives null and the callback does
  // nothing.
  engine::WeakRef<WarZoneEffectManager> self(this);
  effect->OnPlay(position, direction, [self](EffectObject* done) {
    if (auto* manager = self.get()) manager->ReturnToQueue(done);
  });
}

void WarZoneEffectManager::ReturnToQueue(EffectObject* effectObject) {
  if (!effectObject) return;
  _effectQueue[effectObject->soldierType].emplace_back(effectObject);
}

int WarZoneEffectManager::IdleCount(Global::Data::BarracksSoldier soldierType) {
  // Uses find, so asking about an unknown kind adds no queue.
  auto it = _effectQueue.find(soldierType);
  if (it == _effectQueue.end()) return 0;
  std::erase_if(it->second, [](const engine::WeakRef<EffectObject>& e) { return !e.usable(); });
  return static_cast<int>(it->second.size());
}

}  // namespace WarZone
