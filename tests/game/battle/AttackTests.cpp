// The attack rhythm and the attack kinds on fixture kinds: when the hits land
// and when none does, the period's truncation, the next target taking a
// waiting attack, the beam and its sound, the balloon's failure, and the
// bomber's fuse (real time, relit), reach, shakes and end.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Console.h"
#include "engine/render/ParticleSystem.h"
#include "tests/game/battle/SoldierFixture.h"

namespace battle_test {
namespace {

using WarZone::WarZoneSoldierAttackProcess;

// Sets one attacker against targets at fixed places and steps the clock in small frames, so that
// each hit can be checked against the time it is due. A test that needs other values calls Kind
// again before it spawns.
class AttackTest : public SoldierFixture {
 protected:
  // An attacker of attack speed 1.25 and damage delay 300 ms dealing 40.
  void SetUp() override {
    SoldierFixture::SetUp();
    KindValues v;
    v.attackSpeed = 1.25f;
    v.attackDamageDelay = 300;
    v.damage = 40;
    v.range = 1.0f;
    Kind(BarracksSoldier::Barbarian, v);
  }

  static std::vector<double> Times(const TestTarget* target) {
    std::vector<double> out;
    for (auto [time, damage] : target->hits) out.push_back(time);
    return out;
  }
};

TEST_F(AttackTest, ThePeriodIsTheAttackSpeedInWholeMilliseconds) {
  struct Case {
    float attackSpeed;
    int milliseconds;
  };
  // 0.9999 s is 999.9 ms and must give 999, where rounding would give 1000.
  for (const Case& c : {Case{1.25f, 1250}, Case{0.9999f, 999}, Case{1.0f, 1000}, Case{0.3f, 300}})
    EXPECT_EQ(WarZoneSoldierAttackProcess::AttackPeriodMilliseconds(c.attackSpeed), c.milliseconds) << c.attackSpeed;
}

TEST_F(AttackTest, HitsLandTheDelayAfterEachTickFromTheFirstFrameOfAttackAndTheThirdFells) {
  KindValues victim;
  victim.health = 100;
  Kind(BarracksSoldier::Giant, victim);
  WarZoneSoldier* attacker = Spawn(BarracksSoldier::Barbarian, TargetOwnType::User, {0, 0, 0});
  WarZoneSoldier* enemy = Spawn<void>(BarracksSoldier::Giant, TargetOwnType::Enemy, {1.5f, 0, 0});
  std::vector<double> hits;
  // The listeners write to locals by reference. Their subscriptions are declared after those
  // locals and so are destroyed before them.
  auto record = enemy->OnTakeDamage().Add([&](int damage) {
    EXPECT_EQ(damage, 40);
    hits.push_back(engine::Time::timeAsDouble());
  });
  int falls = 0;
  auto fell = enemy->OnDead().Add([&](ITarget*) { ++falls; });
  const double start = engine::Time::timeAsDouble();
  // The state turns to Attack in this frame's Update.
  app.Step(0.01f);
  ASSERT_EQ(StateOf(attacker), SoldierState::Attack);
  const double attackFrom = start + 0.01;
  Run(4.0);
  ASSERT_EQ(hits.size(), 3u);
  // The first hit comes 0.3 s after the attack starts and the others follow 1.25 s apart: 0.3,
  // 1.55, 2.8. Each takes 40 of 100 health, leaving 60, then 20, then none. The tolerance is just
  // over one 0.01 s frame.
  const double expected[] = {0.3, 1.55, 2.8};
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(hits[i] - attackFrom, expected[i], 0.011) << i;
  EXPECT_EQ(falls, 1);
  EXPECT_EQ(TargetOf(attacker), nullptr);
}

TEST_F(AttackTest, AFallenSoldierLandsNoBlowItHadWaitingInItsLastFrame) {
  KindValues v;
  v.attackSpeed = 1.25f;
  v.attackDamageDelay = 300;
  v.damage = 40;
  v.health = 100;
  Kind(BarracksSoldier::Barbarian, v);
  // Both strike on the same frames; the third blows land together.
  WarZoneSoldier* first = Spawn(BarracksSoldier::Barbarian, TargetOwnType::User, {0, 0, 0});
  WarZoneSoldier* second = Spawn(BarracksSoldier::Barbarian, TargetOwnType::Enemy, {1.5f, 0, 0});
  // A fallen soldier's object may be gone by the end of the run, so the test asks these weak
  // references first and reads the raw pointer only once the survivor is known to be alive.
  engine::WeakRef<WarZoneSoldier> survivor = first;
  engine::WeakRef<WarZoneSoldier> fallen = second;
  Run(4.0);
  EXPECT_FALSE(fallen.alive());
  ASSERT_TRUE(survivor.alive());
  // Only two of the enemy's blows count: 100 - 2 * 40 = 20. Had its third landed in the frame in
  // which it fell, the survivor would be dead too.
  EXPECT_EQ(HealthOf(first)->CurrentHealth(), 20);
}

TEST_F(AttackTest, LeavingTheRangeBeforeTheDelayIsOverDealsNothing) {
  WarZoneSoldier* attacker = Spawn(BarracksSoldier::Barbarian, TargetOwnType::User, {0, 0, 0});
  TestTarget* target = Target({1.5f, 0, 0});
  app.Step(0.01f);
  ASSERT_EQ(StateOf(attacker), SoldierState::Attack);
  // About 0.2 s into the attack the blow, due at 0.3 s, is still waiting when the target moves
  // away.
  Run(0.2);
  target->transform()->setPosition({10, 0, 0});
  app.Step(0.01f);
  EXPECT_EQ(StateOf(attacker), SoldierState::Move);
  Run(2.0);
  EXPECT_TRUE(target->hits.empty());
}

TEST_F(AttackTest, AnAttackWaitingWhenItsTargetFallsLandsOnTheNextTarget) {
  WarZoneSoldier* attacker = Spawn(BarracksSoldier::Barbarian, TargetOwnType::User, {0, 0, 0});
  TestTarget* first = Target({1.0f, 0, 0});
  TestTarget* second = Target({1.5f, 0, 0});
  app.Step(0.01f);
  ASSERT_EQ(TargetOf(attacker), first);
  Run(0.1);
  first->Die();
  // The new target is taken inside Die itself, with no frame in between, so the waiting attack
  // finds it when its delay ends.
  EXPECT_EQ(TargetOf(attacker), second);
  // This brings the attack to about 0.4 s: past the waiting hit at 0.3 s and well before the next
  // one at 1.55 s, so the second target gets exactly one.
  Run(0.3);
  EXPECT_TRUE(first->hits.empty());
  ASSERT_EQ(second->hits.size(), 1u);
}

TEST_F(AttackTest, TheMageStretchesItsBeamToTheTargetSoundsAndHits) {
  KindValues v;
  v.range = 5.0f;
  v.damage = 7;
  Kind(BarracksSoldier::Wizard, v);
  // The beam is attached and handed to the attack inside the builder, so the soldier has its
  // effect before OnSpawn is called.
  engine::GameObject* go = engine::Instantiate([this](engine::Transform* parent) {
    engine::GameObject* root = BuildSoldier<WarZone::MageAttack>(types[BarracksSoldier::Wizard], parent);
    engine::GameObject* beam = engine::GameObject::Create("Beam", root->transform());
    auto* particles = beam->AddComponent<engine::ParticleSystem>();
    particles->playOnAwake = false;
    root->GetComponent<WarZone::MageAttack>()->effect = particles;
    return root;
  });
  auto* mage = go->GetComponent<WarZoneSoldier>();
  mage->transform()->setPosition({0, 0, 0});
  ASSERT_TRUE(
      mage->OnSpawn(TargetOwnType::User, &targets, balance->GetSoldierData(BarracksSoldier::Wizard), 1, &finish));
  targets.AssignTarget(mage);
  TestTarget* target = Target({3, 2, 4});
  app.Step(0.01f);
  app.Step(0.01f);
  ASSERT_EQ(target->hits.size(), 1u);
  EXPECT_EQ(target->hits[0].second, 7);
  EXPECT_EQ(OneShots(kWitchAttack), 1);
  engine::Transform* beam = go->GetComponentInChildren<engine::ParticleSystem>()->transform();
  // Heights are ignored: 5 across, times 0.05.
  EXPECT_NEAR(beam->localScale().z, 0.25f, 1e-5f);
  EXPECT_NEAR(beam->localScale().x, 1.0f, 1e-6f);
  const engine::Vector3 forward = beam->rotation() * engine::Vector3::forward();
  // The direction is flattened as well: (3, 2, 4) without its height is (3, 0, 4), and divided by
  // its length 5 that gives (0.6, 0, 0.8).
  EXPECT_NEAR(forward.x, 0.6f, 1e-4f);
  EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
  EXPECT_NEAR(forward.z, 0.8f, 1e-4f);
}

TEST_F(AttackTest, TheBalloonLogsEveryAttackAsNotImplementedAndDealsNothing) {
  KindValues v;
  v.attackSpeed = 0.5f;
  Kind(BarracksSoldier::Balloon, v);
  // The capture has to exist before the balloon's first attack, or that error would be missed.
  engine::ConsoleCapture console;
  Spawn<WarZone::BalloonAttack>(BarracksSoldier::Balloon, TargetOwnType::User, {0, 0, 0});
  TestTarget* target = Target({1, 0, 0});
  app.Step(0.01f);
  Run(0.9);
  EXPECT_TRUE(target->hits.empty());
  int failures = 0;
  for (const std::string& m : console.Messages(engine::LogType::Error))
    if (m.find("not implemented") != std::string::npos) ++failures;
  // Attacks come 0.5 s apart, so two fit into the 0.9 s run and a third would be due at 1.0 s at
  // the earliest. Matching on the text keeps other errors out of the count.
  EXPECT_EQ(failures, 2);
}

// Lights the fuse by calling OnAttackTime directly and then steps by the unscaled clock, so the
// moment of the blast does not depend on the attack rhythm or the time scale.
class BomberTest : public SoldierFixture {
 protected:
  // A bomber of range 1.25 (stop distance 2) and `health` hit points dealing 30.
  WarZoneSoldier* Bomber(int health = 20) {
    KindValues v;
    v.range = 1.25f;
    v.damage = 30;
    v.health = health;
    Kind(BarracksSoldier::WallBreaker, v);
    WarZoneSoldier* bomber = Spawn<TestBomber>(BarracksSoldier::WallBreaker, TargetOwnType::User, {0, 0, 0});
    return bomber;
  }
  static TestBomber* Fuse(WarZoneSoldier* bomber) { return bomber->GetComponent<TestBomber>(); }
  // Steps until `seconds` of real time have passed.
  void RunReal(double seconds, float dt = 0.01f) {
    // The small slack absorbs rounding in the summed frame times, which could otherwise cost one
    // frame too many.
    const double end = engine::Time::unscaledTimeAsDouble() + seconds - 1e-6;
    while (engine::Time::unscaledTimeAsDouble() < end) app.Step(dt);
  }
};

TEST_F(BomberTest, ARelitFuseBlastsOnce0Point6SecondsOfRealTimeAfterTheSecondLighting) {
  WarZoneSoldier* bomber = Bomber();
  // Out of its reach, so that only the hand-lit fuses count.
  TestTarget* hall = Target({2.5f, 0, 0}, TargetOwnType::Enemy, UnitType::Ground, 2.5f);
  // At half speed the two clocks part: a 0.6 s fuse on scaled time would burn for 1.2 s of real
  // time and miss the window checked below.
  engine::Time::setTimeScale(0.5f);
  const double start = engine::Time::unscaledTimeAsDouble();
  int blasts = 0;
  // A blast is recognised by the damage the bomber deals itself, so other damage to it is not
  // counted.
  auto sound = bomber->OnTakeDamage().Add([&](int damage) {
    if (damage == WarZone::BomberAttack::kSelfDamage) ++blasts;
  });
  Fuse(bomber)->OnAttackTime();
  RunReal(0.3);
  Fuse(bomber)->OnAttackTime();
  // Now 0.89 s have passed. The first lighting alone would have blasted at 0.6 s; the second, at
  // 0.3 s, moves that to 0.9 s, which the next 0.02 s cross.
  RunReal(0.59);
  EXPECT_EQ(blasts, 0);
  RunReal(0.02);
  EXPECT_EQ(blasts, 1);
  EXPECT_NEAR(engine::Time::unscaledTimeAsDouble() - start, 0.91, 0.011);
  // Its target's offset counts: 2.5 away is within 2 + 2.5.
  EXPECT_EQ(hall->hits.size(), 1u);
  // Another full second shows that the first lighting left no second blast behind.
  RunReal(1.0);
  EXPECT_EQ(blasts, 1);
}

TEST_F(BomberTest, TheBlastHitsEveryOpposingTargetStrictlyWithinReachShakingOncePerHitAndKillsTheBomber) {
  WarZoneSoldier* bomber = Bomber();
  // Its target, the nearest: offset 0, so the reach is its stop distance 2.
  TestTarget* near = Target({0.5f, 0, 0});
  TestTarget* flier = Target({0, 0, 1.5f}, TargetOwnType::Enemy, UnitType::Air);
  // These two mark the limit of the reach: 1.99 is inside 2, while exactly 2.0 is outside because
  // the comparison is strict.
  TestTarget* edge = Target({-1.99f, 0, 0});
  TestTarget* out = Target({2.0f, 0, 0});
  TestTarget* own = Target({0.6f, 0, 0}, TargetOwnType::User);
  ASSERT_EQ(TargetOf(bomber), near);
  int falls = 0;
  auto fell = bomber->OnDead().Add([&](ITarget*) { ++falls; });
  Fuse(bomber)->OnAttackTime();
  RunReal(0.65);
  for (TestTarget* hit : {near, flier, edge}) {
    ASSERT_EQ(hit->hits.size(), 1u);
    EXPECT_EQ(hit->hits[0].second, 30);
  }
  EXPECT_TRUE(out->hits.empty());
  EXPECT_TRUE(own->hits.empty());
  // One shake for each of the three targets hit, but a single sound for the whole blast.
  EXPECT_EQ(shakes.count, 3);
  EXPECT_EQ(OneShots(kBomberAttack), 1);
  EXPECT_EQ(falls, 1);
}

TEST_F(BomberTest, ABlastWithNothingInReachOrNoTargetStillSoundsAndKillsAndABigBomberSurvives) {
  WarZoneSoldier* lonely = Bomber();
  int falls = 0;
  auto fell = lonely->OnDead().Add([&](ITarget*) { ++falls; });
  ASSERT_EQ(TargetOf(lonely), nullptr);
  Fuse(lonely)->OnAttackTime();
  RunReal(0.65);
  EXPECT_EQ(shakes.count, 0);
  EXPECT_EQ(OneShots(kBomberAttack), 1);
  EXPECT_EQ(falls, 1);
  app.Step(0.01f);

  // The shake and sound counts are not reset between the two bombers, so the totals below include
  // the first blast: 0 + 1 shakes and 1 + 1 sounds.
  WarZoneSoldier* big = Bomber(1000);
  TestTarget* near = Target({1.0f, 0, 0});
  Fuse(big)->OnAttackTime();
  // The battle is won during the fuse: no target, the reach is its own stop distance.
  finish.SetGameState(WarZone::WarGameState::Victory);
  // The fuse goes on burning without a target, and the blast still reaches the enemy 1.0 away,
  // within the stop distance of 2.
  ASSERT_EQ(TargetOf(big), nullptr);
  RunReal(0.65);
  EXPECT_EQ(near->hits.size(), 1u);
  EXPECT_EQ(shakes.count, 1);
  EXPECT_EQ(OneShots(kBomberAttack), 2);
  // The blast's damage to its own bomber is a fixed amount, not a certain kill: of 1000 health 1
  // is left, while the 20 of the first bomber were not enough.
  EXPECT_EQ(HealthOf(big)->CurrentHealth(), 1);
  EXPECT_FALSE(big->gameObject()->IsDestroyRequested());
}

}  // namespace
}  // namespace battle_test
