// The battle soldier on fixture kinds: whom it chooses (side, unit and target
// type; ties; newcomers; the fallen), when it attacks rather than walks, its
// agent's settings, its falls, and the end of the battle.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Console.h"
#include "engine/core/Enum.h"
#include "engine/input/InputFeed.h"
#include "tests/game/battle/SoldierFixture.h"

namespace battle_test {
namespace {

class SoldierTest : public SoldierFixture {};

// The soldier is on the User side in each case, so the rows with a User target stand for allies.
// Those rows have matching unit types, which leaves the side as the one reason for refusal.
TEST_F(SoldierTest, ASoldierChoosesOnlyTheOtherSidesTargetsItsTargetTypeCanHit) {
  struct Case {
    // What the soldier can hit; `unit` and `side` below describe the target.
    TargetType hits;
    UnitType unit;
    TargetOwnType side;
    bool chosen;
  };
  const Case cases[] = {
      {TargetType::Ground, UnitType::Ground, TargetOwnType::Enemy, true},
      {TargetType::Ground, UnitType::Air, TargetOwnType::Enemy, false},
      {TargetType::Air, UnitType::Air, TargetOwnType::Enemy, true},
      {TargetType::Air, UnitType::Ground, TargetOwnType::Enemy, false},
      {TargetType::GroundAndAir, UnitType::Ground, TargetOwnType::Enemy, true},
      {TargetType::GroundAndAir, UnitType::Air, TargetOwnType::Enemy, true},
      {TargetType::Ground, UnitType::Ground, TargetOwnType::User, false},
      {TargetType::GroundAndAir, UnitType::Air, TargetOwnType::User, false},
  };
  for (const Case& c : cases) {
    const std::string where =
        std::to_string(static_cast<int>(c.hits)) + " " + engine::EnumName(c.unit) + " " + engine::EnumName(c.side);
    // A container for this case alone: in the shared one, targets of earlier cases could be chosen
    // too. That is also why the target is made unregistered and the soldier is started by hand, as
    // Spawn() uses the shared container.
    WarZone::WarZoneTargetContainer fresh;
    TestTarget* target = Target({3, 0, 0}, c.side, c.unit, 0, false);
    fresh.AssignTarget(target);
    KindValues v;
    v.hits = c.hits;
    // Replaces the Archer's record and type from the case before; the builder below looks the type
    // up afterwards and so gets this case's values.
    Kind(BarracksSoldier::Archer, v);
    engine::GameObject* go = engine::Instantiate([this](engine::Transform* parent) {
      return BuildSoldier<WarZone::ArcherAttack>(types[BarracksSoldier::Archer], parent);
    });
    auto* soldier = go->GetComponent<WarZoneSoldier>();
    // Fatal on failure, because the lines below read shared data that a soldier has only after a
    // successful start.
    ASSERT_TRUE(
        soldier->OnSpawn(TargetOwnType::User, &fresh, balance->GetSoldierData(BarracksSoldier::Archer), 1, &finish));
    // No frame is stepped first: the choice is already made during OnSpawn().
    EXPECT_EQ(TargetOf(soldier), c.chosen ? target : nullptr) << where;
    // Without a target it stays idle.
    if (!c.chosen) {
      app.Step(0.02f);
      EXPECT_EQ(StateOf(soldier), SoldierState::Idle) << where;
    }
    // Both objects go, and a frame is stepped, while `fresh` still exists, so nothing of this case
    // outlives the container it was using.
    engine::GameObject::Destroy(go);
    engine::GameObject::Destroy(target->gameObject());
    app.Step(0.02f);
  }
}

// The soldier stands at the origin, so `first` and `second` are both 4 away and the order of
// registration decides.
TEST_F(SoldierTest, TheNearestWinsEqualDistancesKeepTheEarlierAndANearerNewcomerTakesOver) {
  TestTarget* first = Target({4, 0, 0});
  TestTarget* second = Target({0, 0, 4});
  WarZoneSoldier* soldier = Spawn(BarracksSoldier::Barbarian, TargetOwnType::User, {0, 0, 0});
  EXPECT_EQ(TargetOf(soldier), first);
  // Also a tie, registered later.
  Target({-4, 0, 0});
  EXPECT_EQ(TargetOf(soldier), first);
  // At distance 2 against 4 it is taken over at once on registration, without a frame in between.
  TestTarget* nearer = Target({0, 0, -2});
  EXPECT_EQ(TargetOf(soldier), nearer);

  // The fallen are dropped at their fall: the next nearest, then none.
  nearer->Die();
  // Three targets at distance 4 are left, and the earliest registered of them wins again.
  EXPECT_EQ(TargetOf(soldier), first);
  // The side passed is that of the one asking: User gets the User soldier's opponents, not its
  // allies. These are all TestTargets here, which the cast relies on.
  for (ITarget* t : targets.GetTargets(TargetOwnType::User, TargetType::GroundAndAir))
    static_cast<TestTarget*>(t)->Die();
  EXPECT_EQ(TargetOf(soldier), nullptr);
  (void)second;
}

// A range of 1.0 gives a stop distance of 1.75, and the target's offset extends it: 1.75 + 2.5 =
// 4.25. The limit itself still counts as within reach, so 4.25 attacks and 4.26 walks.
TEST_F(SoldierTest, ItAttacksWithinItsStopDistancePlusTheTargetsOffsetAndWalksBeyond) {
  KindValues v;
  v.range = 1.0f;
  v.movementSpeed = 35;
  Kind(BarracksSoldier::Barbarian, v);
  struct Case {
    float distance;
    float offset;
    SoldierState state;
    // Expected on the agent, with the offset included; the soldier's own stopDistance stays 1.75
    // in all cases.
    float stoppingDistance;
  };
  const Case cases[] = {
      {1.75f, 0, SoldierState::Attack, 1.75f},
      {1.76f, 0, SoldierState::Move, 1.75f},
      {4.25f, 2.5f, SoldierState::Attack, 4.25f},
      {4.26f, 2.5f, SoldierState::Move, 4.25f},
  };
  for (const Case& c : cases) {
    WarZone::WarZoneTargetContainer fresh;
    TestTarget* target = Target({c.distance, 0, 0}, TargetOwnType::Enemy, UnitType::Ground, c.offset, false);
    fresh.AssignTarget(target);
    engine::GameObject* go = engine::Instantiate([this](engine::Transform* parent) {
      return BuildSoldier<WarZone::BarbarianAttack>(types[BarracksSoldier::Barbarian], parent);
    });
    auto* soldier = go->GetComponent<WarZoneSoldier>();
    ASSERT_TRUE(
        soldier->OnSpawn(TargetOwnType::User, &fresh, balance->GetSoldierData(BarracksSoldier::Barbarian), 1, &finish));
    // The state is settled in a frame, so one step is needed, and just one: at speed 3.5 a frame
    // of 0.02 covers up to 0.07, more than the 0.01 by which the walking cases are out of reach.
    app.Step(0.02f);
    EXPECT_EQ(StateOf(soldier), c.state) << c.distance;
    auto* agent = go->GetComponent<engine::NavMeshAgent>();
    EXPECT_FLOAT_EQ(agent->stoppingDistance, c.stoppingDistance) << c.distance;
    // A tenth of the movement speed of 35 set above.
    EXPECT_FLOAT_EQ(agent->speed, 3.5f);
    EXPECT_FALSE(agent->updateRotation);
    EXPECT_FLOAT_EQ(soldier->SharedData()->stopDistance, 1.75f);
    auto* animator = go->GetComponent<engine::Animator>();
    EXPECT_EQ(animator->GetBool("IsAttacking"), c.state == SoldierState::Attack) << c.distance;
    EXPECT_EQ(animator->GetBool("IsWalking"), c.state == SoldierState::Move) << c.distance;
    // While attacking, the animator runs at the 1.5 that Kind() gives each type; walking uses the
    // normal speed.
    EXPECT_FLOAT_EQ(animator->speed, c.state == SoldierState::Attack ? 1.5f : 1.0f) << c.distance;
    engine::GameObject::Destroy(go);
    engine::GameObject::Destroy(target->gameObject());
    app.Step(0.02f);
  }
}

TEST_F(SoldierTest, TheTopLevelUsesTheLastEntryAndALevelWithoutOneCannotStart) {
  KindValues v;
  v.levels = 3;
  Kind(BarracksSoldier::Giant, v);
  // Makes the last level's health differ from the 100 of the others, so that 777 proves which
  // entry was read. Giant is the one kind described here, so back() is its record; the change must
  // come before Spawn().
  balance->soldierStaticData.soldierData.back().soldierLevelData.back().soldierWarLevelData.health = 777;
  WarZoneSoldier* top = Spawn(BarracksSoldier::Giant, TargetOwnType::User, {0, 0, 0}, 3);
  EXPECT_EQ(HealthOf(top)->CurrentHealth(), 777);

  engine::ConsoleCapture console;
  engine::GameObject* go = engine::Instantiate([this](engine::Transform* parent) {
    return BuildSoldier<WarZone::GiantAttack>(types[BarracksSoldier::Giant], parent);
  });
  auto* soldier = go->GetComponent<WarZoneSoldier>();
  // One below the first level and one above the last of three. The same soldier is tried twice, as
  // a refused start leaves it unstarted.
  for (int level : {0, 4})
    EXPECT_FALSE(soldier->OnSpawn(TargetOwnType::User, &targets, balance->GetSoldierData(BarracksSoldier::Giant), level,
                                  &finish));
  // A refused start must leave no half-made state behind.
  EXPECT_EQ(soldier->SharedData(), nullptr);
  EXPECT_TRUE(console.Contains(engine::LogType::Error, "Giant of level 4"));
}

TEST_F(SoldierTest, EachFallCountsOnceAndTheFallenIsDestroyedAtTheEndOfTheFrame) {
  KindValues v;
  v.health = 100;
  Kind(BarracksSoldier::Barbarian, v);
  WarZoneSoldier* enemy = Spawn(BarracksSoldier::Barbarian, TargetOwnType::Enemy, {0, 0, 0});
  WarZoneSoldier* user = Spawn(BarracksSoldier::Barbarian, TargetOwnType::User, {5, 0, 0});
  EXPECT_EQ(TargetOf(user), enemy);
  // An opponent of 1000 elixir: a tenth of it per opponent soldier killed.
  WarZone::FakeData opponent;
  opponent.elixir = 1000;
  currency->OnGeneratedFakeDataHandler(opponent);
  int falls = 0;
  // Counts the event itself, so a second fall caused by the extra hit below would show up as 2.
  auto counter = enemy->OnDead().Add([&](ITarget*) { ++falls; });
  auto* bar = enemy->GetComponentInChildren<WarZone::UIImageFillerWarZone>();
  auto* group = enemy->GetComponentInChildren<engine::ui::CanvasGroup>();
  // At full health the bar is full but invisible.
  EXPECT_FLOAT_EQ(bar->FillAmount(), 1.0f);
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);

  // Of 100 hit points 60 are left, so the bar shows 60 / 100 = 0.6, and the first damage brings it
  // into view.
  enemy->OnTakeDamage().Invoke(40);
  EXPECT_FLOAT_EQ(bar->FillAmount(), 0.6f);
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  // Damage equal to what is left fells it; later hits in the same frame do nothing.
  enemy->OnTakeDamage().Invoke(60);
  // The soldier object still exists until the frame ends, so its damage event can be raised again
  // after the fall; the hit must not cause another fall or another reward.
  enemy->OnTakeDamage().Invoke(60);
  EXPECT_EQ(falls, 1);
  EXPECT_EQ(currency->CurrentData().userElixirFromTakenSoldier, 10) << "the kill is reported once";
  EXPECT_FLOAT_EQ(bar->FillAmount(), 0.0f);
  // Asked from the User side, this lists the opponents: the fallen enemy has left the list at its
  // fall, before its object is destroyed.
  EXPECT_TRUE(targets.GetTargets(TargetOwnType::User, TargetType::GroundAndAir).empty());
  EXPECT_EQ(TargetOf(user), nullptr);
  // The player's own soldiers earn nothing when they fall.
  user->OnTakeDamage().Invoke(1000);
  EXPECT_EQ(currency->CurrentData().userElixirFromTakenSoldier, 10);
  // Watches the soldier without keeping it alive. It is still there right after the fall and gone
  // once the frame has been stepped.
  engine::WeakRef<WarZoneSoldier> gone = enemy;
  EXPECT_TRUE(gone.alive());
  app.Step(0.02f);
  EXPECT_FALSE(gone.alive());
}

TEST_F(SoldierTest, VictoryIdlesEverySoldierForGoodAndDefeatChangesNothing) {
  KindValues v;
  v.range = 1.0f;
  Kind(BarracksSoldier::Barbarian, v);
  WarZoneSoldier* near = Spawn(BarracksSoldier::Barbarian, TargetOwnType::User, {0, 0, 0});
  // 1.5 from `near`, inside the stop distance of 1.75, so `near` attacks. `walker` starts 7.5 away
  // from it and has to walk.
  WarZoneSoldier* far = Spawn(BarracksSoldier::Barbarian, TargetOwnType::Enemy, {1.5f, 0, 0});
  WarZoneSoldier* walker = Spawn(BarracksSoldier::Barbarian, TargetOwnType::User, {-6, 0, 0});
  app.Step(0.02f);
  ASSERT_EQ(StateOf(near), SoldierState::Attack);
  ASSERT_EQ(StateOf(walker), SoldierState::Move);

  // The step that follows gives the soldiers a frame in which they could react; they go on
  // attacking and keep their targets.
  finish.SetGameState(WarZone::WarGameState::Defeat);
  app.Step(0.02f);
  EXPECT_EQ(StateOf(near), SoldierState::Attack);
  EXPECT_EQ(TargetOf(walker), far);

  // A defeat may still turn into a victory.
  finish.SetGameState(WarZone::WarGameState::Victory);
  // Checked without stepping a frame: victory reaches the soldiers of both sides at once, clearing
  // the target, stopping the agent and ending the attack together.
  for (WarZoneSoldier* s : {near, far, walker}) {
    EXPECT_EQ(StateOf(s), SoldierState::Idle);
    EXPECT_EQ(TargetOf(s), nullptr);
    EXPECT_TRUE(s->GetComponent<engine::NavMeshAgent>()->isStopped);
    EXPECT_FALSE(s->GetComponent<engine::Animator>()->GetBool("IsAttacking"));
    EXPECT_FALSE(s->GetComponent<WarZone::BarbarianAttack>()->IsAttacking());
  }
  // A newcomer gives nobody a target again.
  Target({0.5f, 0, 0});
  // In a running battle `near` and `walker` would have taken this newcomer on registration, as it
  // is closer to them than `far`. The frame makes sure that the update doesn't pick it up later
  // either.
  app.Step(0.02f);
  for (WarZoneSoldier* s : {near, far, walker}) {
    EXPECT_EQ(TargetOf(s), nullptr);
    EXPECT_EQ(StateOf(s), SoldierState::Idle);
  }
}

TEST_F(SoldierTest, ItFacesItsTargetTurnedByItsAngleAndTheDebugKeyTurnsTheAngleForTheKind) {
  // The angle is set on the kind before spawning. It is one step of 45 short of a full turn, so
  // the first key press reaches the wrap.
  Kind(BarracksSoldier::Barbarian)->offSet = 315;
  WarZoneSoldier* soldier = Spawn(BarracksSoldier::Barbarian, TargetOwnType::User, {0, 0, 0});
  auto* animation = soldier->GetComponent<WarZone::WarZoneSoldierAnimation>();
  auto* animator = soldier->GetComponent<engine::Animator>();
  // Straight ahead along z, so the untouched direction is (0, 1), and walking towards it doesn't
  // change that. Whatever the animator shows beyond it comes from the angle.
  Target({0, 0, 3});
  // Key down for one frame and up for the next, so that each call counts as a separate press.
  auto press = [this] {
    engine::InputFeed::Key(engine::KeyCode::K, true);
    app.Step(0.02f);
    engine::InputFeed::Key(engine::KeyCode::K, false);
    app.Step(0.02f);
  };
  EXPECT_EQ(animation->Angle(), 315);
  // 360 wraps for the part; the kind keeps the grown value.
  press();
  // 315 + 45 = 360, which is 0 for the soldier's part while the kind holds 360.
  EXPECT_EQ(animation->Angle(), 0);
  EXPECT_EQ(types[BarracksSoldier::Barbarian]->OffSet(), 360);
  EXPECT_NEAR(animator->GetFloat("XDirection"), 0.0f, 1e-5f);
  EXPECT_NEAR(animator->GetFloat("ZDirection"), 1.0f, 1e-5f);
  press();
  EXPECT_EQ(animation->Angle(), 45);
  // From 360 the next press would give 405, which comes out as 45 for the kind as well.
  EXPECT_EQ(types[BarracksSoldier::Barbarian]->OffSet(), 45);
  // Turning (0, 1) by 45 degrees gives the sine and cosine of 45, both about 0.7071; the positive
  // x shows which way the angle turns.
  EXPECT_NEAR(animator->GetFloat("XDirection"), 0.70710678f, 1e-5f);
  EXPECT_NEAR(animator->GetFloat("ZDirection"), 0.70710678f, 1e-5f);
}

}  // namespace
}  // namespace battle_test
