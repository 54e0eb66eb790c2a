/*
 * Runs the shared pool manager, and the separate ObjectPool template, inside an application that
 * is stepped by hand. Each manager test makes a pool asset, initialises it, then takes and returns
 * objects and compares the idle and in-use counts. What happens when a pool runs dry depends on
 * its busy action: refuse, grow, or let the request wait as a pending task. Waits and object
 * destruction need frames to pass, so those tests step the application between the action and the
 * check.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Prefabs.h"
#include "game/core/pools/IPoolObject.h"
#include "game/core/pools/ObjectPool.h"
#include "game/core/pools/Pool.h"
#include "game/core/pools/PoolManagerProvider.h"
#include "tests/support/SteppedAppTest.h"

using Brisvald::PoolManagerProvider;
using Zarn::PoolSystem::IPoolObject;
using Zarn::PoolSystem::OnPoolBusyAction;
using Zarn::PoolSystem::Pool;
using Zarn::PoolSystem::PoolParams;

namespace {

// 0.02 s a frame, so one second of clock time takes 50 steps.
constexpr float kFrame = 1.0f / 50;

// A pooled object that counts its resets.
class CountingItem final : public engine::MonoBehaviour, public IPoolObject {
 public:
  // Does nothing on purpose: a test that needs an active object switches it on itself.
  void OnSpawn(const PoolParams&) override {}
  void OnReset(const PoolParams&) override {
    ++resets;
    // Going inactive is the item's own work here, which is how the tests see that a reset really
    // reached it.
    gameObject()->SetActive(false);
  }
  // Answers null from the moment destruction is requested, so a holder of the interface can tell a
  // dead entry from a usable one.
  engine::GameObject* GetSceneObject() override { return IsDestroyRequested() ? nullptr : gameObject(); }
  void TryManuelResetObject() override {}
  int resets = 0;
};

class PoolTest : public SteppedAppTest {
 protected:
  // "Counting" carries a component that implements IPoolObject and "Bare" has none, which is the
  // case where a pool can't be built from its template.
  void SetUp() override {
    engine::Prefabs::Register("Counting", [](engine::Transform* parent) {
      auto* go = engine::GameObject::Create("Counting", parent);
      go->AddComponent<CountingItem>();
      return go;
    });
    engine::Prefabs::Register("Bare",
                              [](engine::Transform* parent) { return engine::GameObject::Create("Bare", parent); });
  }

  // Only fills in the asset; the test must still call InitializePool before taking anything. The
  // id also appears in the pool's log lines, so the growth cases expect "Pool P".
  Pool* MakePool(int initial, OnPoolBusyAction busy, int extend = 0, int max = 0, const std::string& id = "P") {
    Pool* pool = engine::AssetDatabase::Current().Create<Pool>(id);
    pool->PoolID = id;
    pool->Template.name = "Counting";
    pool->InitialPoolSize = initial;
    pool->ExtendSize = extend;
    pool->MaxSize = max;
    pool->onPoolBusy = busy;
    return pool;
  }

  static auto& Pools() { return PoolManagerProvider::PoolProvider(); }

  // A request that is expected to be answered at once.
  static IPoolObject* Take(Pool* pool) {
    engine::Task<IPoolObject*> task = Pools().GetObject(pool, {});
    EXPECT_TRUE(task.IsCompleted());
    // The result is read only from a finished task. A request left waiting fails the expectation
    // above and comes back as null.
    return task.IsCompleted() ? task.GetResult() : nullptr;
  }
  static void Return(Pool* pool, IPoolObject* object) { Pools().ResetObject(pool, object, {}); }
  // Idle objects come first and handed-out ones second: a pool of 3 with one taken gives (2, 1).
  static std::pair<int, int> Count(Pool* pool) {
    auto c = Pools().GetPoolObjectCount(pool);
    return {c.inQueue, c.InUse};
  }
  // Casts across from the interface to the component, and gives null if the object is null or of
  // another type.
  static CountingItem* Item(IPoolObject* object) { return dynamic_cast<CountingItem*>(object); }

  // Takes a reading of the clock, not a duration: StepTo(5.2) after StepTo(4.9) adds about 0.3 s.
  // The small tolerance stops rounding in the summed frame times from costing one extra frame.
  void StepTo(double seconds) {
    while (clock.RealSeconds() + 1e-9 < seconds) app.Step(kFrame);
  }
};

TEST_F(PoolTest, NonePoolHandsOutItsObjectsThenNothingAndReusesAReturnedOne) {
  Pool* pool = MakePool(3, OnPoolBusyAction::None);
  Pools().InitializePool(pool, {});
  EXPECT_EQ(Count(pool), std::make_pair(3, 0));

  std::set<IPoolObject*> taken;
  for (int i = 0; i < 3; ++i) taken.insert(Take(pool));
  // A refused request would put null in the set; removing it makes the size count real, distinct
  // objects.
  taken.erase(nullptr);
  EXPECT_EQ(taken.size(), 3u);
  EXPECT_EQ(Take(pool), nullptr);
  EXPECT_EQ(Count(pool), std::make_pair(0, 3));

  IPoolObject* back = *taken.begin();
  // Switched on by hand so that the inactive state checked after the return can only come from the
  // reset.
  Item(back)->gameObject()->SetActive(true);
  Return(pool, back);
  EXPECT_FALSE(Item(back)->gameObject()->activeSelf());
  EXPECT_EQ(Item(back)->resets, 2);  // made idle when created, and on its return
  EXPECT_EQ(Take(pool), back);
  // Pool objects are roots of the active scene.
  EXPECT_EQ(Item(back)->transform()->parent(), nullptr);
  EXPECT_EQ(Item(back)->gameObject()->scene(), engine::SceneManager::GetActiveScene());
}

// One row of the table below. handedOut is the number of requests that get an object, and line
// must be logged with logType at some point during the requests.
struct GrowthCase {
  const char* name;
  int initial, extend, max, requests;
  int handedOut;
  engine::LogType logType;
  std::string line;
};

class PoolGrowthTest : public PoolTest, public ::testing::WithParamInterface<GrowthCase> {};

// With 2 initial, step 2 and maximum 4, five requests run like this: two use the initial objects,
// the third grows the pool to 4, the fourth takes the last one and the fifth is refused.
TEST_P(PoolGrowthTest, GrowsByWholeStepsWithinItsMaximum) {
  const GrowthCase& c = GetParam();
  Pool* pool = MakePool(c.initial, OnPoolBusyAction::DynamicExtend, c.extend, c.max);
  Pools().InitializePool(pool, {});
  engine::ConsoleCapture console;
  std::set<IPoolObject*> taken;
  int handedOut = 0;
  for (int i = 0; i < c.requests; ++i)
    if (IPoolObject* o = Take(pool)) {
      ++handedOut;
      taken.insert(o);
    }
  EXPECT_EQ(handedOut, c.handedOut);
  EXPECT_EQ(static_cast<int>(taken.size()), c.handedOut) << "an object was handed out twice";
  // A grown object is recorded in use once.
  EXPECT_EQ(Count(pool).second, c.handedOut);
  EXPECT_TRUE(console.Contains(c.logType, c.line)) << "missing: " << c.line;
}

// A step is added whole or not at all: from 8, a step of 5 would reach 13, past the maximum of 10,
// so the ninth request gets nothing instead of growing to 10. A maximum of 0 means unbounded,
// while a step of 0 or less is refused with an error.
INSTANTIATE_TEST_SUITE_P(
    Growth, PoolGrowthTest,
    ::testing::Values(GrowthCase{"GrowsToItsMaximumThenRefuses", 2, 2, 4, 5, 4, engine::LogType::Log,
                                 "Pool P can't expand any more size : 4 / max : 4"},
                      GrowthCase{"GrowsOnceWithTheExtendedLine", 2, 2, 4, 3, 3, engine::LogType::Log,
                                 "Pool P Extended"},
                      GrowthCase{"AStepThatWouldPassTheMaximumAddsNothing", 8, 5, 10, 9, 8, engine::LogType::Log,
                                 "Pool P can't expand any more size : 8 / max : 10"},
                      GrowthCase{"MaximumZeroHasNoBound", 1, 1, 0, 40, 40, engine::LogType::Log, "Pool P Extended"},
                      GrowthCase{"StepZeroIsRefused", 1, 0, 0, 3, 1, engine::LogType::Error,
                                 "Pool P can't expand with an extend size of 0"},
                      GrowthCase{"NegativeStepIsRefused", 1, -2, 0, 2, 1, engine::LogType::Error,
                                 "Pool P can't expand with an extend size of -2"}),
    [](const ::testing::TestParamInfo<GrowthCase>& param) { return std::string(param.param.name); });

TEST_F(PoolTest, WaitPoolTimesOutAfterFiveSecondsOfRealTime) {
  Pool* pool = MakePool(1, OnPoolBusyAction::Wait);
  Pools().InitializePool(pool, {});
  ASSERT_NE(Take(pool), nullptr);

  engine::Task<IPoolObject*> waiting = Pools().GetObject(pool, {});
  // The free permit costs one frame, then one wait of 5000 ms begins.
  StepTo(4.9);
  EXPECT_FALSE(waiting.IsCompleted());
  // One frame plus 5 s ends near 5.02, so 4.9 and 5.2 lie on either side of the timeout. A
  // timed-out wait completes with a null result.
  StepTo(5.2);
  ASSERT_TRUE(waiting.IsCompleted());
  EXPECT_EQ(waiting.GetResult(), nullptr);
}

TEST_F(PoolTest, WaitPoolHandsAnObjectReturnedWithinTheWaitToTheWaiter) {
  Pool* pool = MakePool(1, OnPoolBusyAction::Wait);
  Pools().InitializePool(pool, {});
  IPoolObject* object = Take(pool);
  engine::Task<IPoolObject*> waiting = Pools().GetObject(pool, {});
  StepTo(3);
  Return(pool, object);
  // Allows five frames after the return, well inside the 5 s wait. The final count of (0, 1) shows
  // that the object went to the waiter and did not stay idle.
  StepTo(3.1);
  ASSERT_TRUE(waiting.IsCompleted());
  EXPECT_EQ(waiting.GetResult(), object);
  EXPECT_EQ(Count(pool), std::make_pair(0, 1));
}

TEST_F(PoolTest, TwoWaitersAndTwoReturnsGiveEachWaiterOneObject) {
  Pool* pool = MakePool(2, OnPoolBusyAction::Wait);
  Pools().InitializePool(pool, {});
  IPoolObject* a = Take(pool);
  IPoolObject* b = Take(pool);
  engine::Task<IPoolObject*> first = Pools().GetObject(pool, {});
  engine::Task<IPoolObject*> second = Pools().GetObject(pool, {});
  StepTo(1);
  Return(pool, a);
  Return(pool, b);
  StepTo(1.2);
  ASSERT_TRUE(first.IsCompleted());
  ASSERT_TRUE(second.IsCompleted());
  // Compared as a set, since which waiter gets which object is left open; what matters is that
  // they don't receive the same one.
  std::set<IPoolObject*> got{first.GetResult(), second.GetResult()};
  EXPECT_EQ(got, (std::set<IPoolObject*>{a, b}));
  EXPECT_EQ(Count(pool), std::make_pair(0, 2));
}

TEST_F(PoolTest, DestroyingOrResettingAPoolCancelsItsPendingWaits) {
  for (bool destroy : {true, false}) {
    // Each round has its own id, so the reset round doesn't meet the pool that the first round
    // destroyed.
    Pool* pool = MakePool(1, OnPoolBusyAction::Wait, 0, 0, destroy ? "D" : "R");
    Pools().InitializePool(pool, {});
    ASSERT_NE(Take(pool), nullptr);
    engine::Task<IPoolObject*> waiting = Pools().GetObject(pool, {});
    // The first frame goes on the free permit, so after two the request is inside its timed wait
    // when the pool is destroyed or reset.
    app.Step(kFrame);
    app.Step(kFrame);
    if (destroy)
      Pools().DestroyPool(pool, true);
    else
      Pools().ResetPool(pool);
    // No step comes in between: the cancellation must have completed the task by the time the call
    // returns.
    ASSERT_TRUE(waiting.IsCompleted()) << (destroy ? "destroy" : "reset");
    EXPECT_TRUE(waiting.IsCanceled()) << (destroy ? "destroy" : "reset");
  }
}

TEST_F(PoolTest, ResetPoolTakesBackEveryLiveHandedOutObject) {
  Pool* pool = MakePool(3, OnPoolBusyAction::None);
  Pools().InitializePool(pool, {});
  IPoolObject* a = Take(pool);
  IPoolObject* b = Take(pool);
  IPoolObject* gone = Take(pool);
  engine::GameObject::Destroy(Item(gone)->gameObject());
  // Destroy takes effect when the frame ends, so a step is needed before the object is really
  // gone.
  app.Step(kFrame);

  Pools().ResetPool(pool);
  // The newest first; the destroyed one stays recorded.
  EXPECT_EQ(Count(pool), std::make_pair(2, 1));
  // Idle objects leave in the order they entered. The reset put b back before a, so b is handed
  // out first.
  EXPECT_EQ(Take(pool), b);
  EXPECT_EQ(Take(pool), a);
}

TEST_F(PoolTest, ReturningAfterThePoolWasDestroyedDestroysTheObject) {
  Pool* pool = MakePool(2, OnPoolBusyAction::None);
  Pools().InitializePool(pool, {});
  IPoolObject* out = Take(pool);
  // A weak reference can be asked whether the object still lives, which the raw pointer can't
  // answer after destruction.
  engine::WeakRef<engine::GameObject> outObject(Item(out)->gameObject());

  Pools().DestroyPool(pool, false);
  app.Step(kFrame);
  ASSERT_TRUE(outObject.alive()) << "a soft destroy leaves handed-out objects alone";
  EXPECT_EQ(Count(pool), std::make_pair(0, 0));

  // The pool's record is already gone, so there is no queue to rejoin and the object is destroyed
  // at the end of the frame.
  Return(pool, out);
  app.Step(kFrame);
  EXPECT_FALSE(outObject.alive());
  EXPECT_EQ(Count(pool), std::make_pair(0, 0));
  EXPECT_EQ(Take(pool), nullptr);
}

TEST_F(PoolTest, ReinitialisingReplacesTheRecordAndLeavesTheOldObjectsInTheScene) {
  Pool* pool = MakePool(2, OnPoolBusyAction::None);
  Pools().InitializePool(pool, {});
  IPoolObject* oldOut = Take(pool);
  IPoolObject* oldIdle = Take(pool);
  // Leaves one old object handed out and one idle, so that both kinds are checked against the new
  // record.
  Return(pool, oldIdle);
  engine::WeakRef<engine::GameObject> outObject(Item(oldOut)->gameObject());
  engine::WeakRef<engine::GameObject> idleObject(Item(oldIdle)->gameObject());

  Pools().InitializePool(pool, {});
  EXPECT_EQ(Count(pool), std::make_pair(2, 0));
  IPoolObject* fresh = Take(pool);
  EXPECT_NE(fresh, oldOut);
  EXPECT_NE(fresh, oldIdle);
  app.Step(kFrame);
  EXPECT_TRUE(outObject.alive());
  EXPECT_TRUE(idleObject.alive());
}

TEST_F(PoolTest, AnObjectReturnedTwiceStandsInThePoolOnce) {
  Pool* pool = MakePool(1, OnPoolBusyAction::None);
  Pools().InitializePool(pool, {});
  IPoolObject* object = Take(pool);
  Return(pool, object);
  Return(pool, object);
  EXPECT_EQ(Count(pool), std::make_pair(1, 0));
  // One reset at creation and one at the first return; the second return adds none. The null from
  // the second Take below shows that the object wasn't queued twice.
  EXPECT_EQ(Item(object)->resets, 2);
  EXPECT_EQ(Take(pool), object);
  EXPECT_EQ(Take(pool), nullptr);
}

TEST_F(PoolTest, ObjectsDestroyedWithTheirSceneAreNeverTouched) {
  Pool* pool = MakePool(2, OnPoolBusyAction::DynamicExtend, 1, 0);
  Pools().InitializePool(pool, {});
  IPoolObject* out = Take(pool);
  // Everything of the scene goes, idle and handed-out objects alike.
  for (engine::GameObject* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
    engine::GameObject::Destroy(root);
  app.Step(kFrame);

  // The dead idle entry uses up this request and yields null. The next request finds the queue
  // empty and grows the pool by its step of 1.
  EXPECT_EQ(Take(pool), nullptr) << "the idle entry is gone";
  IPoolObject* grown = Take(pool);
  ASSERT_NE(grown, nullptr);
  EXPECT_NE(grown, out);
  // The destroyed object may still be recorded as in use here, so both calls must cope with a dead
  // entry.
  Pools().ResetPool(pool);
  Pools().DestroyPool(pool, true);
  app.Step(kFrame);
  EXPECT_EQ(Count(pool), std::make_pair(0, 0));
}

TEST_F(PoolTest, ATemplateWithoutAPoolObjectFailsInitialisationAndRegistersNothing) {
  Pool* pool = MakePool(2, OnPoolBusyAction::None);
  pool->Template.name = "Bare";
  // The failure must leave no half-built record: the counts stay at zero and a later request is
  // answered at once with null.
  EXPECT_THROW(Pools().InitializePool(pool, {}), engine::InvalidOperationError);
  EXPECT_EQ(Count(pool), std::make_pair(0, 0));
  EXPECT_EQ(Take(pool), nullptr);
}

TEST_F(PoolTest, ObjectPoolReusesAReturnedInstanceAndSkipsDestroyedOnes) {
  auto* parent = engine::GameObject::Create("Rows");
  InVillage::ObjectPool<CountingItem> pool(engine::PrefabRef{"Counting"}, parent->transform(), 0);
  EXPECT_EQ(pool.Count(), 0);

  // Nothing is idle, so Get makes an instance under the given parent and hands it out active.
  CountingItem* made = pool.Get();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->transform()->parent(), parent->transform());
  EXPECT_TRUE(made->gameObject()->activeSelf());

  pool.ReturnToPool(made);
  EXPECT_FALSE(made->gameObject()->activeSelf());
  EXPECT_EQ(pool.Count(), 1);
  EXPECT_EQ(pool.Get(), made);
  EXPECT_TRUE(made->gameObject()->activeSelf());

  // made is out again at this point, so the pool has to create a second instance.
  CountingItem* other = pool.Get();
  pool.ReturnToPool(made);
  pool.ReturnToPool(other);
  // Idle instances are listed in the order they were returned, and Get takes from the front.
  EXPECT_EQ(pool.GetEnumerator(), (std::vector<CountingItem*>{made, other}));
  engine::GameObject::Destroy(made->gameObject());
  app.Step(kFrame);
  // Two were idle and one was destroyed: Count leaves out the dead one, and Get passes over it to
  // reach other.
  EXPECT_EQ(pool.Count(), 1);
  EXPECT_EQ(pool.Get(), other);
}

TEST_F(PoolTest, ObjectPoolMakesItsInitialInstancesInactive) {
  auto* parent = engine::GameObject::Create("Rows");
  InVillage::ObjectPool<CountingItem> pool(engine::PrefabRef{"Counting"}, parent->transform(), 2);
  std::vector<CountingItem*> idle = pool.GetEnumerator();
  ASSERT_EQ(idle.size(), 2u);
  // Instances made in advance stay inactive until Get hands them out, though they already hang
  // under the parent.
  for (CountingItem* item : idle) EXPECT_FALSE(item->gameObject()->activeSelf());
  EXPECT_EQ(parent->transform()->childCount(), 2u);
}

}  // namespace
