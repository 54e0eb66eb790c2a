// The archer's arrow and the bomber's blast: the arc and its landing on a
// target that moves, dies or is destroyed on the way, and both pools.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/game/battle/BattleFxFixture.h"
#include "tests/support/VectorNear.h"

namespace {

using battle_fx::BarracksSoldier;
using battle_fx::TargetDummy;
using engine::Vector3;
using WarZone::WarZoneArrow;

// The flights here last 0.4 s whatever the distance, so four of these steps make one flight and
// the second ends at its midpoint.
constexpr float kStep = 0.1f;

// Arrow tests share one arrow pool, one effect pool and one callback count. A test throws through
// Throw, advances time by hand with Steps, then reads the target, the sounds, the live hit effects
// and the pool.
class ProjectileTest : public battle_fx::BattleFxTest {
 protected:
  void SetUp() override {
    BattleFxTest::SetUp();
    arrows = Make<WarZone::WarZoneArrowManager>(
        "arrows", [](WarZone::WarZoneArrowManager* m) { m->arrowPrefab = {"Test/Arrow"}; });
    // Both soldiers get effects so that a landing can be seen to play the archer's hit and leave
    // the barbarian's alone.
    effects = MakeEffects({BarracksSoldier::Barbarian, BarracksSoldier::Archer});
  }

  // An arrow from the pool at `from`, thrown at the target as the archer
  // throws it (back to the pool when the flight ends).
  WarZoneArrow* Throw(WarZone::ITarget* target, Vector3 from, int damage) {
    WarZoneArrow* arrow = arrows->GetArrow();
    arrow->Initialize(effects, &audio);
    // The position goes in before the throw. With a null target the callback runs inside Throw, so
    // by the time that returns the arrow is already back in the pool.
    arrow->transform()->setPosition(from);
    // The arrow does not return itself: this callback does, and it runs when a flight ends without
    // a landing too. Leaving out ReturnToPool would keep IdleCount at 0 and the arrow active.
    arrow->Throw(target, damage, [this](WarZoneArrow* a) {
      ++onHits;
      arrows->ReturnToPool(a);
    });
    return arrow;
  }

  void Steps(int n) {
    for (int i = 0; i < n; ++i) app.Step(kStep);
  }

  WarZone::WarZoneArrowManager* arrows = nullptr;
  WarZone::WarZoneEffectManager* effects = nullptr;
  // Ended flights, not landings: a target lost on the way still adds one. A test that loops over
  // cases has to reset it.
  int onHits = 0;
};

// The target moves after the midpoint, which tells an arrow that follows its target from one that
// fixed its end point at the throw.
TEST_F(ProjectileTest, TheArcPeaksAtHalfTimeAndLandsOnTheMovedTarget) {
  TargetDummy* target = MakeTarget({10, 0, 0});
  WarZoneArrow* arrow = Throw(target, {0, 0, 0}, 40);
  EXPECT_TRUE(arrow->IsFlying());

  Steps(2);  // 0.2 s: halfway along, 1.5 above the straight line to (10, 1, 0)
  // The arrow aims 1 above the target's position. Half way the straight line is at y 0.5, and the
  // arc's 1.5 brings the arrow to y 2.
  EXPECT_TRUE(Near(arrow->transform()->position(), Vector3(5, 0.5f + 1.5f, 0), 1e-4f));
  EXPECT_TRUE(target->taken.empty());

  // From here the end point is (10, 1, 6). An arrow still heading for the old place would miss the
  // z of 6 checked after the landing.
  target->transform()->setPosition({10, 0, 6});
  Steps(1);
  EXPECT_TRUE(target->taken.empty()) << "lands at 0.4 s, not before";
  Steps(1);
  EXPECT_EQ(target->taken, std::vector<int>{40});
  EXPECT_TRUE(Near(arrow->transform()->position(), Vector3(10, 1, 6), 1e-4f));
  EXPECT_EQ(ArcherSounds(), 1);
  EXPECT_EQ(LiveHits(BarracksSoldier::Archer), 1);
  EXPECT_EQ(LiveHits(BarracksSoldier::Barbarian), 0);
  EXPECT_EQ(onHits, 1);
  EXPECT_FALSE(arrow->gameObject()->activeSelf()) << "back in the pool";

  // Another full flight time passes, enough for a second landing if the ended flight were still
  // being counted.
  Steps(4);
  EXPECT_EQ(target->taken.size(), 1u) << "one landing per throw";
}

// Each case loses the target 0.1 s into the flight. The arrow must then skip the damage, the sound
// and the hit effect, yet call back exactly once so that it is not lost to the pool.
TEST_F(ProjectileTest, ATargetLostInFlightIsNotTouchedAndTheArrowStillGoesBack) {
  struct Case {
    const char* name;
    std::function<void(TargetDummy*)> lose;
  };
  const Case cases[] = {
      {"dies", [](TargetDummy* t) { t->Die(); }},
      {"is destroyed", [](TargetDummy* t) { engine::GameObject::Destroy(t->gameObject()); }},
      {"is destroyed after dying",
       [](TargetDummy* t) {
         // Death and destruction in the same frame give the arrow two reasons to drop its target;
         // the count of 1 below shows they do not lead to two callbacks.
         t->Die();
         engine::GameObject::Destroy(t->gameObject());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture lives through all the cases, so the count starts again here, while the sounds
    // are compared with their number before the throw.
    onHits = 0;
    TargetDummy* target = MakeTarget({8, 0, 0});
    // Heard from outside: the target's own record may be freed with it.
    auto damage = std::make_shared<std::vector<int>>();
    engine::Subscription listen = target->OnTakeDamage().Add([damage](int d) { damage->push_back(d); });
    const int soundsBefore = ArcherSounds();
    WarZoneArrow* arrow = Throw(target, {0, 0, 0}, 25);
    Steps(1);
    c.lose(target);
    // One step before the loss and three after make the full 0.4 s, so the callback is due by the
    // end of this line.
    Steps(3);
    EXPECT_TRUE(damage->empty());
    EXPECT_EQ(ArcherSounds(), soundsBefore);
    EXPECT_EQ(LiveHits(BarracksSoldier::Archer), 0);
    EXPECT_EQ(onHits, 1);
    EXPECT_FALSE(arrow->gameObject()->activeSelf());
  }
}

// Follows the frames one by one: the arrow moves in the first two, stands still in the third and
// ends its flight in the fourth.
TEST_F(ProjectileTest, ADestroyedTargetLeavesTheArrowWhereItWas) {
  TargetDummy* target = MakeTarget({8, 0, 0});
  WarZoneArrow* arrow = Throw(target, {0, 0, 0}, 25);
  Steps(1);
  engine::GameObject::Destroy(target->gameObject());
  Steps(1);  // the target goes at the end of this frame, after the arrow moved
  const Vector3 stopped = arrow->transform()->position();
  Steps(1);
  // The tolerance is 0 because the arrow must not move at all, not even by a rounding error.
  EXPECT_TRUE(Near(arrow->transform()->position(), stopped, 0));
  EXPECT_TRUE(arrow->IsFlying()) << "the flight time runs out first";
  Steps(1);
  EXPECT_FALSE(arrow->IsFlying());
  EXPECT_EQ(onHits, 1);
}

TEST_F(ProjectileTest, AnArrowDestroyedInFlightEndsWithoutLandingOrCallingBack) {
  TargetDummy* target = MakeTarget({8, 0, 0});
  WarZoneArrow* arrow = Throw(target, {0, 0, 0}, 25);
  Steps(1);
  engine::GameObject::Destroy(arrow->gameObject());
  // Five more steps go past the 0.4 s at which the arrow would have landed.
  Steps(5);
  target->Die();  // nothing listens for the arrow any more
  EXPECT_TRUE(target->taken.empty());
  EXPECT_EQ(onHits, 0);
  // Without a callback the destroyed arrow never enters the pool, so no later throw can be handed
  // an object that is gone.
  EXPECT_EQ(arrows->IdleCount(), 0);
}

TEST_F(ProjectileTest, ArrowsAreMadeOnDemandAndReused) {
  EXPECT_EQ(arrows->IdleCount(), 0) << "none made in advance";
  TargetDummy* target = MakeTarget({4, 0, 0});
  WarZoneArrow* first = Throw(target, {0, 0, 0}, 1);
  // The first arrow is still flying, so the pool has to make another.
  WarZoneArrow* second = Throw(target, {0, 0, 1}, 1);
  EXPECT_NE(first, second) << "an arrow in flight is not handed out again";
  Steps(4);
  EXPECT_EQ(target->taken, (std::vector<int>{1, 1}));
  EXPECT_EQ(arrows->IdleCount(), 2);

  WarZoneArrow* again = Throw(target, {0, 0, 0}, 7);
  // Two arrows are idle and the first one made comes out. The 7 checked below shows that a reused
  // arrow carries its new damage, not the 1 of its earlier throw.
  EXPECT_EQ(again, first);
  // Going back to the pool switched the arrow off, so taking it out has to switch it on again.
  EXPECT_TRUE(again->gameObject()->activeSelf());
  Steps(4);
  EXPECT_EQ(target->taken.back(), 7);
}

TEST_F(ProjectileTest, ANullTargetCallsBackAtOnce) {
  WarZoneArrow* arrow = Throw(nullptr, {0, 0, 0}, 5);
  // No frame has been stepped: the callback came from inside Throw.
  EXPECT_EQ(onHits, 1);
  EXPECT_FALSE(arrow->IsFlying());
  EXPECT_EQ(ArcherSounds(), 0);
}

// Blast tests need only the pool of blasts. They watch IdleCount, which rises when a blast's
// second is over and falls when an idle one is taken.
class BlastTest : public battle_fx::BattleFxTest {
 protected:
  void SetUp() override {
    BattleFxTest::SetUp();
    blasts = Make<WarZone::WarZoneBomberVfxManager>(
        "blasts", [](WarZone::WarZoneBomberVfxManager* m) { m->bomberVfx = {"Test/Blast"}; });
  }
  WarZone::WarZoneBomberVfxManager* blasts = nullptr;
};

// The first blast runs from 0 to 1 s and the second from 0.5 to 1.5 s. The idle count is therefore
// 0 at 0.5 s, 1 at 1 s and 2 at 1.5 s.
TEST_F(BlastTest, BlastsWithinASecondUseTwoEffectsEachLivingItsFullSecond) {
  auto* a = engine::GameObject::Create("bomberA");
  a->transform()->setPosition({3, 0, 4});
  auto* b = engine::GameObject::Create("bomberB");
  b->transform()->setPosition({-2, 0, 1});

  blasts->StartVfx(a->transform());
  // A quarter is exact in binary, so four of these steps add up to 1 without a rounding error that
  // could delay the return by a frame.
  app.Step(0.25f);
  app.Step(0.25f);
  blasts->StartVfx(b->transform());
  EXPECT_EQ(blasts->IdleCount(), 0) << "both made on demand, both showing";
  app.Step(0.25f);
  app.Step(0.25f);  // 1 s after the first
  EXPECT_EQ(blasts->IdleCount(), 1) << "the second blast did not shorten the first";
  app.Step(0.25f);
  app.Step(0.25f);
  EXPECT_EQ(blasts->IdleCount(), 2);

  auto* c = engine::GameObject::Create("bomberC");
  c->transform()->setPosition({7, 0, 7});
  blasts->StartVfx(c->transform());
  EXPECT_EQ(blasts->IdleCount(), 1) << "a returned blast is reused";
}

TEST_F(BlastTest, ABlastShowsWhereTheBomberStoodForOneSecondOfGameTime) {
  auto* bomber = engine::GameObject::Create("bomber");
  bomber->transform()->setPosition({3, 0, 4});
  // At twice the speed the two steps of 0.25 s below amount to 1 s of game time; a blast timed in
  // real seconds would still be showing.
  engine::Time::setTimeScale(2);
  blasts->StartVfx(bomber->transform());
  blasts->StartVfx(nullptr);  // nothing to show it at
  auto* blast = engine::SceneManager::GetActiveScene()->FindObjectOfType<WarZone::WarZoneBomberVfx>();
  ASSERT_NE(blast, nullptr);
  EXPECT_TRUE(Near(blast->transform()->position(), Vector3(3, 0, 4), 0));
  app.Step(0.25f);
  EXPECT_EQ(blasts->IdleCount(), 0);
  app.Step(0.25f);  // 0.5 s real, 1 s of game time
  // One idle blast, not two, also shows that the null start made none.
  EXPECT_EQ(blasts->IdleCount(), 1);
  EXPECT_FALSE(blast->gameObject()->activeSelf());
}

}  // namespace
