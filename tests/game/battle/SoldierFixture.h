// A battle without a scene for the soldier, attack and spawner tests: the
// battle's services bound in the project container, soldier kinds and their
// balance records made from fixture values, fixture soldiers built from code
// with the attack part asked for, and targets that record the hits they take.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Prefabs.h"
#include "game/battle/health/HealthCanvasLookManager.h"
#include "game/battle/opponent/FakeDataGenerator.h"
#include "game/battle/versus/VSPanelManager.h"
#include "game/data/container/StolenCurrenciesHolder.h"
#include "game/scenes/prefabs/BattleFxPrefabs.h"
#include "engine/render/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/attacks/AttackKinds.h"
#include "game/battle/effects/WarZoneEffectManager.h"
#include "game/battle/flow/WarZoneFinishController.h"
#include "game/battle/health/UIImageFillerWarZone.h"
#include "game/battle/loot/UIWarZoneCurrencyManager.h"
#include "game/battle/projectiles/WarZoneArrowManager.h"
#include "game/battle/projectiles/WarZoneBomberVfxManager.h"
#include "game/battle/soldier/WarZoneSoldier.h"
#include "game/battle/soldier/WarZoneSoldierAnimation.h"
#include "game/battle/soldier/WarZoneSoldierHealth.h"
#include "game/battle/soldier/WarZoneSoldierInputActionManager.h"
#include "game/battle/soldier/WarZoneSoldierMovement.h"
#include "game/battle/soldier/WarZoneSoldierSharedData.h"
#include "game/battle/soldier/WarZoneSoldierState.h"
#include "game/battle/targets/WarZoneTargetContainer.h"
#include "game/core/audio/AudioEventReference.h"
#include "game/core/audio/GameSoundDataContainer.h"
#include "game/core/events/EventBusProvider.h"
#include "game/core/events/GameEvents.h"
#include "game/core/events/IEventHandler.h"
#include "game/data/DataAssetTypes.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/dynamic/SoldierDynamicDataProvider.h"
#include "game/data/dynamic/SoldierLevelDynamicData.h"
#include "game/data/static/SoldierStaticDataWriter.h"
#include "game/data/types/SoldierTypeData.h"
#include "game/startup/audio/AudioManager.h"
#include "tests/support/SteppedAppTest.h"

namespace battle_test {

using Global::Data::BarracksSoldier;
using WarZone::ITarget;
using WarZone::SoldierState;
using WarZone::TargetOwnType;
using WarZone::TargetType;
using WarZone::UnitType;
using WarZone::WarZoneSoldier;

// A target standing somewhere, recording each hit with the time it came.
class TestTarget final : public engine::MonoBehaviour, public ITarget {
 public:
  engine::Transform* Transform() const override { return transform(); }
  TargetOwnType OwnType() const override { return own; }
  void SetOwnType(TargetOwnType value) override { own = value; }
  WarZone::UnitType UnitType() const override { return unit; }
  float Offset() const override { return offset; }
  void SetOffset(float value) override { offset = value; }
  engine::Event<ITarget*>& OnDead() override { return dead_; }
  engine::Event<int>& OnTakeDamage() override { return damage_; }

  // Hits are recorded by listening to the target's own damage event, so damage raised through
  // OnTakeDamage() by an attack or by a test lands in `hits` in the same way.
  void Awake() override {
    hits_ = damage_.Add([this](int damage) { hits.push_back({engine::Time::timeAsDouble(), damage}); });
  }
  // Raises the event and nothing more: the object is not destroyed, so a test can still read its
  // recorded hits afterwards. Leaving the list of targets is up to whoever listens to OnDead().
  void Die() { dead_.Invoke(this); }

  TargetOwnType own = TargetOwnType::Enemy;
  WarZone::UnitType unit = UnitType::Ground;
  float offset = 0;
  // Game time in seconds and the damage, in the order the hits came, so a test can check both the
  // delay of an attack and its strength.
  std::vector<std::pair<double, int>> hits;

 private:
  engine::Event<ITarget*> dead_;
  engine::Event<int> damage_;
  engine::Subscription hits_;
};

// Lets a test light a bomber's fuse by hand.
class TestBomber final : public WarZone::BomberAttack {
 public:
  using BomberAttack::OnAttackTime;
};

// Counts camera shakes raised on the event bus. SetUp() subscribes the fixture's instance and
// TearDown() takes it off again.
class ShakeCounter final : public Events::IEventHandler<Events::CameraShakeEvent> {
 public:
  void Handle(Events::CameraShakeEvent) override { ++count; }
  int count = 0;
};

// One kind's fixture values.
struct KindValues {
  // What the soldier itself is, as seen by those who choose targets; `hits` below is what it can
  // choose. The two are independent: a flying unit may hit ground targets alone.
  UnitType unit = UnitType::Ground;
  TargetType hits = TargetType::Ground;
  // The agent gets a tenth of this: a movement speed of 35 becomes an agent speed of 3.5.
  int movementSpeed = 20;
  float attackSpeed = 1.0f;
  // Not the stop distance itself: a range of 1.0 gives a stop distance of 1.75, to which the
  // target's offset is added.
  float range = 1.0f;
  int attackDamageDelay = 0;
  int health = 100;
  int damage = 10;
  // Kind() makes entries for levels 1 to this number, so with the default of 2 a soldier can be
  // spawned at level 1 or 2.
  int levels = 2;
};

// Holds one battle per test. Soldiers made with Spawn() share the target list `targets` and the
// battle state `finish`, and take their values from `balance` and `types`, which Kind() fills. A
// test that needs other values than the defaults must call Kind() before Spawn().
class SoldierFixture : public SteppedAppTest {
 protected:
  // SetUp() ties these ids to the attack sounds and OneShots() counts by them. They must differ
  // from each other, or one sound would be counted as the other.
  inline static const engine::audio::Guid kWitchAttack{0x4000, 23};
  inline static const engine::audio::Guid kBomberAttack{0x4001, 3};

  // The order matters: the data assets come first, then the components that point at them, then
  // the bindings. All of it has to stand before the first soldier, because a soldier is injected
  // when it is instantiated.
  void SetUp() override {
    Global::Data::RegisterDataAssetTypes();
    auto& db = engine::AssetDatabase::Current();
    auto* sounds = db.Create<Core::GameSoundDataContainer>("sounds");
    for (auto [type, id] : {std::pair{Core::GameSoundType::WitchAttack, kWitchAttack},
                            std::pair{Core::GameSoundType::BomberAttack, kBomberAttack}}) {
      // Each sound gets a reference asset of its own; sharing one would leave both types with the
      // id written last.
      auto* reference = db.Create<Core::AudioEventReference>();
      reference->eventRef = id;
      sounds->gameSounds.push_back({type, reference});
    }
    balance = db.Create<Global::Data::SoldierStaticDataWriter>("balance");
    levels = db.Create<Global::Data::SoldierLevelDynamicData>("levels");
    soldiers = db.Create<Global::Data::SoldierDynamicDataProvider>("soldiers");
    soldiers->soldierLevelData = levels;

    auto* services = engine::GameObject::Create("services");
    data = services->AddComponent<Global::Data::GameDataContainer>();
    data->gameSoundDataContainer = sounds;
    data->soliderStaticDataProvider = balance;
    data->soldierDynamicDataProvider = soldiers;
    // The audio manager is a plain member that is handed its data here by hand, after the sound
    // container has been put into `data`.
    audio.Construct(data);
    effects = services->AddComponent<WarZone::WarZoneEffectManager>();
    currency = services->AddComponent<WarZone::UIWarZoneCurrencyManager>();
    arrows = services->AddComponent<WarZone::WarZoneArrowManager>();
    blasts = services->AddComponent<WarZone::WarZoneBomberVfxManager>();

    auto& c = app.projectContainer();
    // The container is given existing objects, not asked to make them, so the tests and the
    // injected soldiers work on the same instances. Members bound by address, such as `targets`,
    // live as long as the fixture.
    c.Bind<Global::Data::GameDataContainer>().FromInstance(data).AsSingle();
    c.Bind<Core::AudioManager>().FromInstance(&audio).AsSingle();
    c.Bind<WarZone::WarZoneEffectManager>().FromInstance(effects).AsSingle();
    c.Bind<WarZone::UIWarZoneCurrencyManager>().FromInstance(currency).AsSingle();
    // What the loot display is made with: an opponent's announcer and the record.
    c.Bind<Global::Data::StolenCurrenciesHolder>().FromInstance(&stolen).AsSingle();
    c.Bind<WarZone::HealthCanvasLookManager>().FromInstance(&looks).AsSingle();
    auto* generator = services->AddComponent<WarZone::FakeDataGenerator>();
    generator->setEnabled(false);  // the tests hand the loot display its opponent
    c.Bind<WarZone::FakeDataGenerator>().FromInstance(generator).AsSingle();
    c.Bind<WarZone::VSPanelManager>().FromInstance(services->AddComponent<WarZone::VSPanelManager>()).AsSingle();
    c.Bind<WarZone::WarZoneArrowManager>().FromInstance(arrows).AsSingle();
    c.Bind<WarZone::WarZoneBomberVfxManager>().FromInstance(blasts).AsSingle();
    c.Bind<WarZone::WarZoneTargetContainer>().FromInstance(&targets).AsSingle();
    Scenes::RegisterBattleFxPrefabs();
    // The bus is reached through a global instance but is given a pointer to a member of this
    // fixture, hence the matching UnSubscribe in TearDown().
    Events::EventBusProvider::Instance().Subscribe<Events::CameraShakeEvent>(&shakes);
    // The battle is put in its started state before a test can spawn anything; tests that need its
    // end set another state on `finish` later.
    finish.SetGameState(WarZone::WarGameState::Start);
  }
  // GoogleTest runs this even after a failed ASSERT in the test body, so the bus is not left with
  // a pointer to a destroyed counter.
  void TearDown() override {
    Events::EventBusProvider::Instance().UnSubscribe<Events::CameraShakeEvent>(&shakes);
    engine::Resources::UnloadAll();
  }

  // The kind's type data and balance record from `v` (levels 1 to v.levels,
  // each with the same hit points and damage).
  Global::Data::SoldierTypeData* Kind(BarracksSoldier kind, const KindValues& v = {}) {
    // Each call makes a new type asset. Calling again for the same kind affects soldiers built
    // afterwards; those already built keep pointing at the earlier asset.
    auto* type = engine::AssetDatabase::Current().Create<Global::Data::SoldierTypeData>();
    type->type = kind;
    type->unitType = v.unit;
    type->targetType = v.hits;
    type->attackDamageDelay = v.attackDamageDelay;
    // Differs from the normal animator speed of 1.0 so that a test can tell from the speed whether
    // a soldier is attacking.
    type->attackAnimationSpeed = 1.5f;
    type->createTime = 3;
    Global::Data::SoldierData record;
    record.barackSoldierType = kind;
    record.soldierWarStaticData.movementSpeed = v.movementSpeed;
    record.soldierWarStaticData.attackSpeed = v.attackSpeed;
    record.soldierWarStaticData.range = v.range;
    for (int level = 1; level <= v.levels; ++level) {
      Global::Data::SoldierLevelData entry;
      entry.level = level;
      entry.soldierWarLevelData.health = v.health;
      entry.soldierWarLevelData.damagePerSecond = v.damage;
      record.soldierLevelData.push_back(entry);
    }
    // Keeps one record per kind: an existing one is overwritten in place, and the search below
    // then finds it and adds nothing. Eight calls for Archer leave one Archer record holding the
    // last values. A new kind is appended, so right after its first call it can be reached with
    // back().
    auto& records = balance->soldierStaticData.soldierData;
    for (auto& existing : records)
      if (existing.barackSoldierType == kind) existing = record;
    bool known = false;
    for (auto& existing : records) known = known || existing.barackSoldierType == kind;
    if (!known) records.push_back(record);
    types[kind] = type;
    return type;
  }

  // A fixture soldier of the kind with attack part A (no part when void).
  template <class A>
  static engine::GameObject* BuildSoldier(Global::Data::SoldierTypeData* type, engine::Transform* parent) {
    // Wires by hand the references that the parts need from each other: the soldier and its
    // movement share one agent, the animation gets the animator, and the health part gets the
    // bar's group and filler. It touches no fixture state, so it can run inside the builder given
    // to Instantiate.
    auto* root = engine::GameObject::Create(std::string("Soldier_") + engine::EnumName(type->type), parent);
    auto* soldier = root->AddComponent<WarZoneSoldier>();
    soldier->typeData = type;
    auto* agent = root->AddComponent<engine::NavMeshAgent>();
    soldier->navMeshAgent = agent;
    auto* animator = root->AddComponent<engine::Animator>();
    root->AddComponent<WarZone::WarZoneSoldierMovement>()->navMeshAgent = agent;
    // The test has to be made at compile time, since AddComponent<void>() would not compile even
    // in a branch that is not taken.
    if constexpr (!std::is_void_v<A>) root->AddComponent<A>();
    auto* animation = root->AddComponent<WarZone::WarZoneSoldierAnimation>();
    animation->animator = animator;
    auto* bar = engine::ui::CreateUIObject("HealthCanvas", root->transform());
    auto* group = bar->AddComponent<engine::ui::CanvasGroup>();
    // The bar starts hidden; the first damage makes it visible.
    group->alpha = 0;
    // The bar is a chain of children, soldier to HealthCanvas to Fill, which is why tests find the
    // group and the filler with GetComponentInChildren.
    auto* fill = engine::ui::CreateUIObject("Fill", bar->transform());
    auto* filler = fill->AddComponent<WarZone::UIImageFillerWarZone>();
    filler->image = fill->AddComponent<engine::ui::Image>();
    auto* health = root->AddComponent<WarZone::WarZoneSoldierHealth>();
    health->canvasGroup = group;
    health->imageFiller = filler;
    return root;
  }

  // Created as the spawner does: instantiated (so injected), placed, started, registered.
  template <class A = WarZone::BarbarianAttack>
  WarZoneSoldier* Spawn(BarracksSoldier kind, TargetOwnType side, engine::Vector3 at, int level = 1) {
    // A kind that the test has not described gets the default KindValues here, so plain tests can
    // spawn without calling Kind() first.
    Global::Data::SoldierTypeData* type = types.count(kind) ? types[kind] : Kind(kind);
    engine::GameObject* go =
        engine::Instantiate([type](engine::Transform* parent) { return BuildSoldier<A>(type, parent); });
    // The place is set before OnSpawn() because the soldier chooses its nearest target there;
    // placed later, it would have measured from the wrong spot.
    go->transform()->setPosition(at);
    auto* soldier = go->GetComponent<WarZoneSoldier>();
    // An EXPECT, since GoogleTest's fatal ASSERT cannot be used in a function that returns a
    // value. After a failed start the soldier has no shared data, so TargetOf() must not be called
    // on it.
    EXPECT_TRUE(soldier->OnSpawn(side, &targets, balance->GetSoldierData(kind), level, &finish));
    targets.AssignTarget(soldier);
    return soldier;
  }

  // Makes a target for the soldiers of the other side. Pass `registered` as false to put it into a
  // container of the test's own instead of the shared one.
  TestTarget* Target(engine::Vector3 at, TargetOwnType side = TargetOwnType::Enemy, UnitType unit = UnitType::Ground,
                     float offset = 0, bool registered = true) {
    auto* target = engine::GameObject::Create("target")->AddComponent<TestTarget>();
    target->transform()->setPosition(at);
    target->own = side;
    target->unit = unit;
    target->offset = offset;
    // Registration comes last because soldiers already in the battle weigh up a newcomer at once,
    // by its side, unit type and distance; those must hold their final values by then.
    if (registered) targets.AssignTarget(target);
    return target;
  }

  // Valid after a successful OnSpawn(); until then SharedData() is null.
  static ITarget* TargetOf(WarZoneSoldier* soldier) { return soldier->SharedData()->Target(); }
  static SoldierState StateOf(WarZoneSoldier* soldier) { return soldier->State()->CurrentState(); }
  static WarZone::WarZoneSoldierHealth* HealthOf(WarZoneSoldier* soldier) {
    return soldier->GetComponent<WarZone::WarZoneSoldierHealth>();
  }

  // Steps frames of `dt` until `seconds` of game time have passed.
  void Run(double seconds, float dt = 0.01f) {
    // The small allowance absorbs rounding. A hundred steps of 0.01f add up to about 0.99999998,
    // so without it Run(1.0) would take a 101st step. When `seconds` is not a multiple of `dt`,
    // the last step runs past the end by less than one `dt`.
    const double end = engine::Time::timeAsDouble() + seconds - 1e-6;
    while (engine::Time::timeAsDouble() < end) app.Step(dt);
  }

  // Compares event ids, so other sounds played in the same battle don't disturb the count; a sound
  // that was not played gives 0.
  int OneShots(const engine::audio::Guid& id) const {
    int n = 0;
    for (const auto& shot : engine::audio::AudioSystem::Current().oneShots())
      if (shot.eventId == id) ++n;
    return n;
  }

  // The pointers are null until SetUp() fills them. The objects held by value further down are
  // handed out by address, so they must not be replaced or moved during a test.
  Global::Data::SoldierStaticDataWriter* balance = nullptr;
  Global::Data::SoldierLevelDynamicData* levels = nullptr;
  Global::Data::SoldierDynamicDataProvider* soldiers = nullptr;
  Global::Data::GameDataContainer* data = nullptr;
  Core::AudioManager audio;
  WarZone::WarZoneEffectManager* effects = nullptr;
  WarZone::UIWarZoneCurrencyManager* currency = nullptr;
  WarZone::WarZoneArrowManager* arrows = nullptr;
  WarZone::WarZoneBomberVfxManager* blasts = nullptr;
  WarZone::WarZoneTargetContainer targets;
  // Passed to each soldier in OnSpawn(), so one SetGameState() call reaches all soldiers of the
  // test.
  WarZone::WarZoneFinishController finish;
  Global::Data::StolenCurrenciesHolder stolen;
  WarZone::HealthCanvasLookManager looks;
  WarZone::WarZoneSoldierInputActionManager hub;
  ShakeCounter shakes;
  // The latest type asset made by Kind() for each kind; Spawn() and the tests' own builders look
  // it up here.
  std::map<BarracksSoldier, Global::Data::SoldierTypeData*> types;
};

}  // namespace battle_test
