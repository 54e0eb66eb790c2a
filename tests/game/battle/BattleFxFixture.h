// Shared by the battle's effect tests: a target that is a scene object, the
// sound table with the arrow's sound, and small stand-in templates for the
// arrow, the blast and two hit-effect kinds.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Prefabs.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/effects/EffectObject.h"
#include "game/battle/effects/WarZoneEffectManager.h"
#include "game/battle/projectiles/WarZoneArrow.h"
#include "game/battle/projectiles/WarZoneArrowManager.h"
#include "game/battle/projectiles/WarZoneBomberVfxManager.h"
#include "game/battle/targets/ITarget.h"
#include "game/core/audio/AudioEventReference.h"
#include "game/core/audio/GameSoundDataContainer.h"
#include "game/data/container/GameDataContainer.h"
#include "game/startup/audio/AudioManager.h"
#include "tests/support/SteppedAppTest.h"

namespace battle_fx {

using Global::Data::BarracksSoldier;

// A soldier stand-in: a scene object that records the damage it takes.
class TargetDummy final : public engine::MonoBehaviour, public WarZone::ITarget {
 public:
  engine::Transform* Transform() const override { return transform(); }
  WarZone::TargetOwnType OwnType() const override { return WarZone::TargetOwnType::Enemy; }
  // Ignored on purpose of the interface only: OwnType answers Enemy whatever is set here.
  void SetOwnType(WarZone::TargetOwnType) override {}
  WarZone::UnitType UnitType() const override { return WarZone::UnitType::Ground; }
  float Offset() const override { return 0; }
  // Also ignored, so Offset stays 0 and expected positions need no correction.
  void SetOffset(float) override {}
  engine::Event<ITarget*>& OnDead() override { return dead_; }
  // Damage reaches the dummy by invoking this event; there is no separate method for it.
  engine::Event<int>& OnTakeDamage() override { return damage_; }

  // Only raises the event. The object itself stays in the scene unless a listener or the test
  // destroys it.
  void Die() { dead_.Invoke(this); }

  // One entry per hit, in order, so both the number of hits and their amounts can be checked.
  std::vector<int> taken;

 protected:
  void Awake() override {
    // Recording starts when the component awakes; damage raised before that would not be in the
    // list.
    record_ = damage_.Add([this](int d) { taken.push_back(d); });
  }

 private:
  engine::Event<ITarget*> dead_;
  engine::Event<int> damage_;
  // Declared after damage_, so it is destroyed first and the subscription ends while its event
  // still exists.
  engine::Subscription record_;
};

inline constexpr float kHitSeconds = 0.25f;  // a hit effect's particle life in these templates

// SetUp registers builders under fixed template names, and a test gives those names to the
// managers it makes. Each hit effect built is noted in builtHits, so LiveHits can later tell how
// many are left.
class BattleFxTest : public SteppedAppTest {
 protected:
  inline static const engine::audio::Guid kArcherSound{0x4100, 1};

  void SetUp() override {
    // The list is static and outlives a test, so objects from the previous one have to be dropped
    // here.
    builtHits.clear();
    auto& db = engine::AssetDatabase::Current();
    auto* sounds = db.Create<Core::GameSoundDataContainer>("sounds");
    auto* reference = db.Create<Core::AudioEventReference>();
    reference->eventRef = kArcherSound;
    sounds->gameSounds.push_back({Core::GameSoundType::ArcherAttack, reference});
    data = engine::GameObject::Create("data")->AddComponent<Global::Data::GameDataContainer>();
    data->gameSoundDataContainer = sounds;
    audio.Construct(data);

    // The builder does not run here but whenever a template of this name is made, so it captures
    // nothing that lives only in SetUp.
    engine::Prefabs::Register("Test/Arrow", [](engine::Transform* parent) {
      auto* go = engine::GameObject::Create("Arrow", parent);
      go->AddComponent<WarZone::WarZoneArrow>();
      return go;
    });
    engine::Prefabs::Register("Test/Blast", [](engine::Transform* parent) {
      auto* go = engine::GameObject::Create("Blast", parent);
      auto* blast = go->AddComponent<WarZone::WarZoneBomberVfx>();
      blast->vfx = Burst(go);
      return go;
    });
    // The kind is captured by value because the builder runs long after the loop variable is gone.
    for (BarracksSoldier kind : {BarracksSoldier::Barbarian, BarracksSoldier::Archer})
      engine::Prefabs::Register(HitPrefab(kind), [kind](engine::Transform* parent) {
        auto* go = engine::GameObject::Create(engine::EnumName(kind) + "Hit", parent);
        auto* effect = go->AddComponent<WarZone::EffectObject>();
        effect->soldierType = kind;
        effect->particleSystem = Burst(go);
        // Stored as a weak reference, which neither keeps the effect alive nor dangles once it is
        // destroyed.
        builtHits.emplace_back(kind, go);
        return go;
      });
  }

  // Registration and MakeEffects both take the name from here, so they cannot drift apart. Only
  // Barbarian and Archer have a template under it.
  static std::string HitPrefab(BarracksSoldier kind) { return "Test/Hit/" + engine::EnumName(kind); }

  static engine::ParticleSystem* Burst(engine::GameObject* go) {
    auto* particles = go->AddComponent<engine::ParticleSystem>();
    particles->loop = false;
    // The last particle can start at 0.125 s and live another 0.125 s, which adds up to the 0.25 s
    // of kHitSeconds.
    particles->duration = kHitSeconds / 2;
    particles->startLifetime = kHitSeconds / 2;
    return particles;
  }

  // A component made on an inactive object, set up, then activated (so it
  // awakes with its settings, as from a scene).
  template <class T, class Setup>
  T* Make(const std::string& name, Setup setup) {
    auto* go = engine::GameObject::Create(name);
    // This has to come before AddComponent: on an active object Awake would run inside that call,
    // before setup has filled the fields.
    go->SetActive(false);
    T* c = go->template AddComponent<T>();
    setup(c);
    go->SetActive(true);
    return c;
  }

  // The manager gets its templates in the order of the kinds; an empty list leaves it with none.
  WarZone::WarZoneEffectManager* MakeEffects(std::vector<BarracksSoldier> kinds) {
    return Make<WarZone::WarZoneEffectManager>("effects", [&](WarZone::WarZoneEffectManager* m) {
      for (BarracksSoldier kind : kinds) m->effectObjects.push_back({HitPrefab(kind)});
    });
  }

  TargetDummy* MakeTarget(engine::Vector3 at) {
    auto* go = engine::GameObject::Create("target");
    go->transform()->setPosition(at);
    // The object is active, so the dummy awakes here and records from the moment it is returned.
    return go->AddComponent<TargetDummy>();
  }

  int ArcherSounds() const {
    int n = 0;
    for (const auto& shot : engine::audio::AudioSystem::Current().oneShots())
      if (shot.eventId == kArcherSound) ++n;
    return n;
  }

  // Hit effects of the kind that exist now.
  static int LiveHits(BarracksSoldier kind) {
    int n = 0;
    // Destroyed effects keep their entry but are not counted. One that is merely switched off
    // still exists and does count.
    for (auto& [k, ref] : builtHits)
      if (k == kind && ref.alive()) ++n;
    return n;
  }

  // Static, so the registered builders can add to it without holding on to a fixture.
  inline static std::vector<std::pair<BarracksSoldier, engine::WeakRef<engine::GameObject>>> builtHits;

  Global::Data::GameDataContainer* data = nullptr;
  Core::AudioManager audio;
};

}  // namespace battle_fx
