/*
 * Follows particle requests from the event bus to a playing object and back to its pool. An
 * enabled ParticleSystemManager hears a ParticleSpawnEvent and its factory finds the pool listed
 * for that kind; an item is taken, placed and returned after its life time or by hand. The order
 * of setup matters: pools first, then the factory's lists, then the system, because enabling it
 * creates the pooled items. The factory serves one request at a time, so one waiting for a busy
 * pool holds up those behind it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefabs.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/CoreAssetTypes.h"
#include "game/core/events/EventBusProvider.h"
#include "game/core/events/GameEvents.h"
#include "game/core/particles/DefaultParticleFactory.h"
#include "game/core/particles/DefaultParticleItem.h"
#include "game/core/particles/ParticleSpawnType.h"
#include "game/core/particles/ParticleSystemManager.h"
#include "game/core/pools/Pool.h"
#include "game/core/pools/PoolManagerProvider.h"
#include "game/scenes/prefabs/FxPrefabs.h"
#include "tests/support/SteppedAppTest.h"

using namespace EcsParticleSystem;
using Brisvald::PoolManagerProvider;
using engine::Vector3;
using Events::ParticleSpawnEvent;
using Zarn::PoolSystem::OnPoolBusyAction;
using Zarn::PoolSystem::Pool;

namespace {

constexpr float kFrame = 1.0f / 64;  // exact in binary

class ParticleTest : public SteppedAppTest {
 protected:
  // A pool of items whose template is registered under the pool's id.
  Pool* MakePool(const std::string& id, int initial, float lifeTime, OnPoolBusyAction busy = OnPoolBusyAction::None) {
    Pool* pool = engine::AssetDatabase::Current().Create<Pool>(id);
    pool->PoolID = id;
    // The name is the key under which the prefab is registered below; the two have to match for
    // the pool to find its template.
    pool->Template.name = "Fx/" + id;
    pool->InitialPoolSize = initial;
    pool->onPoolBusy = busy;
    // The function is kept and run later, when the pool makes its items. It therefore holds the
    // pool pointer and a copy of the life time, and reads the id from the pool instead of from the
    // parameter.
    engine::Prefabs::Register(pool->Template.name, [pool, lifeTime](engine::Transform* parent) {
      auto* go = engine::GameObject::Create(pool->PoolID, parent);
      auto* item = go->AddComponent<DefaultParticleItem>();
      // The item has to name the pool it was taken from, since that is where it goes back to.
      item->_pool = pool;
      item->_lifeTime = lifeTime;
      go->AddComponent<engine::ParticleSystem>()->loop = false;
      return go;
    });
    return pool;
  }

  DefaultParticleFactory* MakeFactory() { return engine::AssetDatabase::Current().Create<DefaultParticleFactory>(); }

  // A particle system with `factory`, authored before it is enabled.
  ParticleSystemManager* MakeSystem(ParticleFactoryBase* factory) {
    auto* go = engine::GameObject::Create("Particles");
    // Enabling creates the pools and starts listening, so the factory has to be in place, with its
    // lists filled, before the object becomes active.
    go->SetActive(false);
    auto* system = go->AddComponent<ParticleSystemManager>();
    system->_particleFactory = factory;
    go->SetActive(true);
    return system;
  }

  // Builds a request for one family. ActiveParticleType says which family is meant and villageType
  // which kind within it. A target left at zero stands for no target.
  static ParticleSpawnEvent Village(VillageParticleType kind, Vector3 spawn, Vector3 target = {}, bool isMove = false,
                                    engine::Transform* parent = nullptr) {
    ParticleSpawnEvent e;
    e.ActiveParticleType = static_cast<int32_t>(ParticleSpawnType::VillageParticleType);
    e.villageType = static_cast<int32_t>(kind);
    e.spawnPosition = spawn;
    e.targetPosition = target;
    e.isMove = isMove;
    e.spawnParent = parent;
    return e;
  }
  // The request is handled before this returns, so tests look at the pools and items without
  // stepping, unless the request has to wait.
  static void Publish(const ParticleSpawnEvent& e) { Events::EventBusProvider::Instance().Publish(e); }

  // Gives the idle items first and the items in use second.
  static std::pair<int, int> Count(Pool* pool) {
    auto c = PoolManagerProvider::PoolProvider().GetPoolObjectCount(pool);
    return {c.inQueue, c.InUse};
  }
  // The played items: active roots and children carrying an item.
  static std::vector<DefaultParticleItem*> Playing() {
    std::vector<DefaultParticleItem*> out;
    // Idle items are inactive and are not found by this search, so what remains are the items in
    // play.
    for (auto* item : engine::SceneManager::GetActiveScene()->FindObjectsOfType<DefaultParticleItem>())
      out.push_back(item);
    return out;
  }
  static DefaultParticleItem* OnlyPlaying() {
    auto playing = Playing();
    EXPECT_EQ(playing.size(), 1u);
    // Null after a failed count; callers assert on it before they use the item.
    return playing.size() == 1 ? playing[0] : nullptr;
  }

  // Stops at the first frame at or after the given clock time, which may lie up to one frame late:
  // 1.48 s ends at 95 frames, about 1.484 s.
  void StepTo(double seconds) {
    while (clock.RealSeconds() + 1e-9 < seconds) app.Step(kFrame);
  }
};

struct PositionCase {
  const char* name;
  bool isMove;
  Vector3 spawn, target, expected;
};

class ParticlePositionTest : public ParticleTest, public ::testing::WithParamInterface<PositionCase> {};

// The target wins unless the request is still and its target is zero. So a still request for (3,
// 0, 5) with target (1, 0, 1) plays at (1, 0, 1), and a moving one with a zero target plays at the
// origin, not at its spawn position.
TEST_P(ParticlePositionTest, PlaysAtTheSpawnPositionOnlyForAStillRequestWithoutTarget) {
  const PositionCase& c = GetParam();
  Pool* pool = MakePool("ElixirCollect", 1, 1);
  DefaultParticleFactory* factory = MakeFactory();
  factory->_villageParticleObjectData.push_back({{VillageParticleType::ElixirCollect, pool}});
  MakeSystem(factory);

  Publish(Village(VillageParticleType::ElixirCollect, c.spawn, c.target, c.isMove));
  DefaultParticleItem* item = OnlyPlaying();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->transform()->position(), c.expected);
  EXPECT_EQ(Count(pool), std::make_pair(0, 1));
}

INSTANTIATE_TEST_SUITE_P(Positions, ParticlePositionTest,
                         ::testing::Values(PositionCase{"StillWithoutTarget", false, {3, 0, 5}, {0, 0, 0}, {3, 0, 5}},
                                           PositionCase{"StillWithTarget", false, {3, 0, 5}, {1, 0, 1}, {1, 0, 1}},
                                           PositionCase{"MovingToAZeroTarget", true, {3, 0, 5}, {0, 0, 0}, {0, 0, 0}}),
                         [](const ::testing::TestParamInfo<PositionCase>& param) {
                           return std::string(param.param.name);
                         });

// 1.5 s is 96 frames. The checks before and after it fall on frames 95 and 98, so a countdown that
// is off by a few frames is caught.
TEST_F(ParticleTest, AnItemReturnsToItsPoolItsLifeTimeAfterEachPlay) {
  Pool* pool = MakePool("GoldCollect", 1, 1.5f);
  DefaultParticleFactory* factory = MakeFactory();
  factory->_villageParticleObjectData.push_back({{VillageParticleType::GoldCollect, pool}});
  MakeSystem(factory);

  Publish(Village(VillageParticleType::GoldCollect, {2, 0, 2}));
  DefaultParticleItem* item = OnlyPlaying();
  ASSERT_NE(item, nullptr);
  StepTo(1.48);
  EXPECT_TRUE(item->gameObject()->activeSelf());
  StepTo(1.52);
  EXPECT_FALSE(item->gameObject()->activeSelf());
  EXPECT_EQ(Count(pool), std::make_pair(1, 0));

  // Played again: the same 1500 ms from the new play.
  const double replay = clock.RealSeconds();
  Publish(Village(VillageParticleType::GoldCollect, {2, 0, 2}));
  EXPECT_TRUE(item->gameObject()->activeSelf());
  StepTo(replay + 1.48);
  EXPECT_TRUE(item->gameObject()->activeSelf());
  StepTo(replay + 1.52);
  EXPECT_EQ(Count(pool), std::make_pair(1, 0));
}

TEST_F(ParticleTest, AHandReturnEndsTheCountdownSoAReplayRunsItsOwnFullLifeTime) {
  Pool* pool = MakePool("GoldCollect", 1, 1.5f);
  DefaultParticleFactory* factory = MakeFactory();
  factory->_villageParticleObjectData.push_back({{VillageParticleType::GoldCollect, pool}});
  MakeSystem(factory);

  Publish(Village(VillageParticleType::GoldCollect, {1, 0, 1}));
  DefaultParticleItem* item = OnlyPlaying();
  ASSERT_NE(item, nullptr);
  StepTo(0.5);
  item->TryManuelResetObject();
  // The return must stop the countdown. If it ran on, it would end at 1.5 s and put away the item
  // in the middle of the replay that starts at 1 s.
  EXPECT_FALSE(item->countdownRunning());
  EXPECT_EQ(Count(pool), std::make_pair(1, 0));

  StepTo(1.0);
  Publish(Village(VillageParticleType::GoldCollect, {1, 0, 1}));
  EXPECT_EQ(Count(pool), std::make_pair(0, 1));
  // Past the end of the first play's countdown.
  StepTo(2.0);
  EXPECT_TRUE(item->gameObject()->activeSelf());
  EXPECT_EQ(Count(pool), std::make_pair(0, 1));
  // The replay began at 1 s, so its own 1.5 s end at 2.5 s.
  StepTo(2.48);
  EXPECT_TRUE(item->gameObject()->activeSelf());
  StepTo(2.54);
  EXPECT_FALSE(item->gameObject()->activeSelf());
  EXPECT_EQ(Count(pool), std::make_pair(1, 0));
}

TEST_F(ParticleTest, AnItemWithoutLifeTimeStaysOutUntilReturnedByHand) {
  Pool* pool = MakePool("ArmyCampFire", 1, 0);
  DefaultParticleFactory* factory = MakeFactory();
  factory->_villageParticleObjectData.push_back({{VillageParticleType::ArmyCampFire, pool}});
  MakeSystem(factory);

  Publish(Village(VillageParticleType::ArmyCampFire, {4, 0, 4}));
  DefaultParticleItem* item = OnlyPlaying();
  ASSERT_NE(item, nullptr);
  // Far longer than the life times in the other tests: with a life time of 0 there is no countdown
  // at all.
  StepTo(30);
  EXPECT_TRUE(item->gameObject()->activeSelf());
  EXPECT_EQ(Count(pool), std::make_pair(0, 1));
  item->TryManuelResetObject();
  EXPECT_EQ(Count(pool), std::make_pair(1, 0));
}

TEST_F(ParticleTest, OnlyTheFirstEntryOfAKindIsUsedAndAMissingKindIsSilent) {
  Pool* first = MakePool("First", 2, 1);
  Pool* second = MakePool("Second", 2, 1);
  DefaultParticleFactory* factory = MakeFactory();
  factory->_villageParticleObjectData.push_back({{VillageParticleType::ElixirCollect, first}});
  factory->_villageParticleObjectData.push_back({{VillageParticleType::ElixirCollect, second}});
  MakeSystem(factory);
  engine::ConsoleCapture console;

  Publish(Village(VillageParticleType::ElixirCollect, {1, 0, 1}));
  Publish(Village(VillageParticleType::ElixirCollect, {1, 0, 1}));
  // Both requests went to the first pool, even the one that took its last item. The second pool is
  // filled all the same but does not serve as a reserve.
  EXPECT_EQ(Count(first), std::make_pair(0, 2));
  EXPECT_EQ(Count(second), std::make_pair(2, 0));

  // This kind is not listed in the factory: nothing more plays and no error is logged, unlike a
  // request with an unknown family.
  Publish(Village(VillageParticleType::GoldCollect, {1, 0, 1}));
  app.Step(kFrame);
  EXPECT_EQ(Playing().size(), 2u);
  EXPECT_EQ(console.Count(engine::LogType::Error), 0u);
}

TEST_F(ParticleTest, AnUnknownKindFamilyLogsUnsupportedParticleTypeAndPlaysNothing) {
  Pool* pool = MakePool("ElixirCollect", 1, 1);
  DefaultParticleFactory* factory = MakeFactory();
  factory->_villageParticleObjectData.push_back({{VillageParticleType::ElixirCollect, pool}});
  MakeSystem(factory);

  // One value is above the known families and one is negative, so both ends are covered.
  for (int32_t family : {7, -1}) {
    // A new capture for each pass, so the second value cannot succeed on the message logged for
    // the first.
    engine::ConsoleCapture console;
    ParticleSpawnEvent e = Village(VillageParticleType::ElixirCollect, {1, 0, 1});
    e.ActiveParticleType = family;
    Publish(e);
    app.Step(kFrame);
    EXPECT_TRUE(console.Contains(engine::LogType::Error, "Unsupported particle type")) << family;
    EXPECT_TRUE(Playing().empty()) << family;
    // The request must be turned down without taking an item, as nobody would bring it back.
    EXPECT_EQ(Count(pool), std::make_pair(1, 0)) << family;
  }
}

TEST_F(ParticleTest, AnAttachedItemKeepsItsPlayedPositionAndIsDetachedOnItsReturn) {
  Pool* pool = MakePool("GoldMineCrunch", 1, 1);
  DefaultParticleFactory* factory = MakeFactory();
  factory->_villageParticleObjectData.push_back({{VillageParticleType::GoldMineCrunch, pool}});
  MakeSystem(factory);
  auto* building = engine::GameObject::Create("Mine");
  building->transform()->setPosition({10, 0, 0});

  Publish(Village(VillageParticleType::GoldMineCrunch, {3, 0, 5}, {}, false, building->transform()));
  DefaultParticleItem* item = OnlyPlaying();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->transform()->parent(), building->transform());
  // Attaching keeps the world position: with the building at x 10, the item sits at -7 relative to
  // it and still shows at x 3.
  EXPECT_EQ(item->transform()->position(), Vector3(3, 0, 5));

  building->transform()->setPosition({12, 0, 0});
  // The item follows its parent: the building moved by 2, so x goes from 3 to 5.
  EXPECT_EQ(item->transform()->position(), Vector3(5, 0, 5));
  StepTo(1.1);
  // Going back to the pool must loosen the item from the building, or it would be destroyed along
  // with it. It stays at the place it had last.
  EXPECT_EQ(item->transform()->parent(), nullptr);
  EXPECT_EQ(item->transform()->position(), Vector3(5, 0, 5));
  EXPECT_EQ(Count(pool), std::make_pair(1, 0));
}

TEST_F(ParticleTest, FetchesGoOneAtATimeBehindARequestWaitingInAWaitPool) {
  Pool* waitPool = MakePool("WaitPool", 1, 0, OnPoolBusyAction::Wait);
  Pool* other = MakePool("Other", 2, 0);
  DefaultParticleFactory* factory = MakeFactory();
  factory->_villageParticleObjectData.push_back({{VillageParticleType::ArmyCampFire, waitPool}});
  factory->_villageParticleObjectData.push_back({{VillageParticleType::GoldCollect, other}});
  MakeSystem(factory);
  auto* parent = engine::GameObject::Create("Camp");

  // Takes the only item of the wait pool, so the next request of this kind has to wait.
  Publish(Village(VillageParticleType::ArmyCampFire, {1, 0, 1}));
  DefaultParticleItem* fire = OnlyPlaying();
  ASSERT_NE(fire, nullptr);
  // Waits for the fire; its parent goes before the wait ends.
  Publish(Village(VillageParticleType::ArmyCampFire, {2, 0, 2}, {}, false, parent->transform()));
  Publish(Village(VillageParticleType::GoldCollect, {3, 0, 3}));
  // The request still waiting refers to this object, so the factory must notice, when an item
  // comes free, that the parent is gone.
  engine::GameObject::Destroy(parent);
  StepTo(1);
  EXPECT_EQ(Count(other), std::make_pair(2, 0)) << "a later request of another kind waits too";

  // Frees the one item. The waiting request takes it, and then the request behind it gets its
  // turn.
  fire->TryManuelResetObject();
  StepTo(1.2);
  EXPECT_EQ(Count(waitPool), std::make_pair(0, 1));
  EXPECT_EQ(Count(other), std::make_pair(1, 1));
  EXPECT_TRUE(fire->gameObject()->activeSelf());
  EXPECT_EQ(fire->transform()->parent(), nullptr);
  // The position of the second request shows that the same item was played anew; without its
  // parent it plays unattached.
  EXPECT_EQ(fire->transform()->position(), Vector3(2, 0, 2));

  // A wait that times out frees the factory as well.
  Publish(Village(VillageParticleType::ArmyCampFire, {4, 0, 4}));
  // Nobody returns the item this time. By 7 s the wait has been given up, so the next request is
  // served at once and takes the second item of its pool.
  StepTo(7);
  Publish(Village(VillageParticleType::GoldCollect, {5, 0, 5}));
  EXPECT_EQ(Count(other), std::make_pair(0, 2));
}

TEST_F(ParticleTest, DisablingDestroysEveryItemAndEnablingRecreatesThePools) {
  Pool* waitPool = MakePool("WaitPool", 1, 0, OnPoolBusyAction::Wait);
  Pool* other = MakePool("Other", 3, 0);
  DefaultParticleFactory* factory = MakeFactory();
  factory->_villageParticleObjectData.push_back({{VillageParticleType::ArmyCampFire, waitPool}});
  factory->_villageParticleObjectData.push_back({{VillageParticleType::GoldCollect, other}});
  ParticleSystemManager* system = MakeSystem(factory);

  Publish(Village(VillageParticleType::GoldCollect, {1, 0, 1}));
  Publish(Village(VillageParticleType::ArmyCampFire, {1, 0, 1}));
  Publish(Village(VillageParticleType::ArmyCampFire, {1, 0, 1}));  // waits, holding up the next
  Publish(Village(VillageParticleType::GoldCollect, {1, 0, 1}));
  // One item of each kind plays. The second fire request waits for the first, and the gold request
  // after it waits behind that one.
  ASSERT_EQ(Playing().size(), 2u);
  // Disabling destroys the object, so a weak reference is needed to ask about it afterwards; a
  // plain pointer would dangle.
  engine::WeakRef<engine::GameObject> played(Playing()[0]->gameObject());

  system->gameObject()->SetActive(false);
  app.Step(kFrame);
  EXPECT_FALSE(played.alive());
  EXPECT_TRUE(Playing().empty());
  // Idle items go as well as those in play: the pool is empty, not refilled.
  EXPECT_EQ(Count(other), std::make_pair(0, 0));
  Publish(Village(VillageParticleType::GoldCollect, {1, 0, 1}));
  app.Step(kFrame);
  EXPECT_TRUE(Playing().empty()) << "a disabled system hears nothing";

  system->gameObject()->SetActive(true);
  EXPECT_EQ(Count(other), std::make_pair(3, 0));
  EXPECT_EQ(Count(waitPool), std::make_pair(1, 0));
  Publish(Village(VillageParticleType::GoldCollect, {1, 0, 1}));
  // One item in use, not two: the requests that were waiting when the system was disabled are
  // dropped and do not come back to life.
  EXPECT_EQ(Count(other), std::make_pair(2, 1)) << "the factory is free again";
}

TEST_F(ParticleTest, TheAuthoredFactoryServesEveryListedKindFromItsOwnPool) {
  // The data path, the asset types and the prefabs all have to be in place before the factory is
  // loaded and its pools make their items.
  engine::Paths::SetDataPath(std::filesystem::path(STOCKADE_SOURCE_DIR) / "data");
  Core::RegisterCoreAssetTypes();
  Scenes::RegisterFxPrefabs();
  auto* factory = engine::Resources::Load<DefaultParticleFactory>("Particles/SkillParticleFactory");
  ASSERT_NE(factory, nullptr);
  MakeSystem(factory);

  // Shared by the calls of check below, so an id used in two different families is found too.
  std::set<std::string> ids;
  // Each family has its own list and its own field in the event. The field comes as a pointer to
  // member, so the same steps can fill in whichever number that family reads.
  auto check = [&](auto& list, ParticleSpawnType family, int32_t ParticleSpawnEvent::*field) {
    for (auto& entry : list) {
      Pool* pool = entry.ParticlePool;
      // Leaves only this lambda, so the other families are still checked.
      ASSERT_NE(pool, nullptr);
      SCOPED_TRACE(pool->PoolID);
      EXPECT_TRUE(ids.insert(pool->PoolID).second) << "two pools share an id";
      EXPECT_GT(pool->InitialPoolSize, 0);
      // The whole pool must be idle before its own request; an item missing here would mean that
      // another entry had drawn from it.
      EXPECT_EQ(Count(pool).first, pool->InitialPoolSize);

      ParticleSpawnEvent e;
      e.ActiveParticleType = static_cast<int32_t>(family);
      e.*field = static_cast<int32_t>(entry.Type);
      e.spawnPosition = {7, 0, 7};
      Publish(e);
      ASSERT_EQ(Count(pool).second, 1);
      bool found = false;
      // Items of earlier entries are still playing, as no frame has been stepped, so the item is
      // looked up by its pool rather than taken as the only one.
      for (DefaultParticleItem* item : Playing())
        if (item->_pool == pool) found = true;
      EXPECT_TRUE(found) << "the template's item returns to another pool";
    }
  };
  check(factory->_particlesCharacterProjectileDamage, ParticleSpawnType::CharacterProjectileDamageType,
        &ParticleSpawnEvent::projectileDamageType);
  check(factory->_beforeProjectileDamage, ParticleSpawnType::BeforeProjectileType, &ParticleSpawnEvent::damageType);
  check(factory->_villageParticleObjectData, ParticleSpawnType::VillageParticleType, &ParticleSpawnEvent::villageType);
  check(factory->_warZoneParticleObjectData, ParticleSpawnType::WarZoneParticleType, &ParticleSpawnEvent::WarZoneType);
  check(factory->_buildingDamageObjectData, ParticleSpawnType::BuildingDamageType,
        &ParticleSpawnEvent::BuildingDamageType);
  check(factory->_characterMeleeObjectData, ParticleSpawnType::CharacterMeleeDamageType,
        &ParticleSpawnEvent::CharacterMeleeDamageType);
  // A kind that is absent from the data plays nothing and logs no error, so its loss would go
  // unnoticed in play; these ids are therefore asked for by name.
  for (const char* kind : {"ElixirCollect", "GoldCollect", "ArmyCampFire", "FoodCollectBubble", "GoldMineCrunch"})
    EXPECT_TRUE(ids.count(kind)) << kind << " has no pool";
  // Puts the path back so that the source tree's data does not reach into later tests.
  engine::Paths::Reset();
}

}  // namespace
