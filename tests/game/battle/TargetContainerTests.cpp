// The battle's target list: what an attacker may hit, and that every
// registration and death makes the soldiers choose again, with the dead gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/battle/targets/WarZoneTargetContainer.h"

namespace {

using WarZone::ITarget;
using WarZone::TargetOwnType;
using WarZone::TargetType;
using WarZone::UnitType;

// A target without a scene object: its transform is null, so the container must filter by side and
// unit type alone. A test triggers the death by hand through Die.
class FakeTarget final : public ITarget {
 public:
  FakeTarget(std::string name, TargetOwnType own, WarZone::UnitType unit)
      : name(std::move(name)), own_(own), unit_(unit) {}
  engine::Transform* Transform() const override { return nullptr; }
  TargetOwnType OwnType() const override { return own_; }
  void SetOwnType(TargetOwnType own) override { own_ = own; }
  WarZone::UnitType UnitType() const override { return unit_; }
  float Offset() const override { return offset_; }
  void SetOffset(float offset) override { offset_ = offset; }
  engine::Event<ITarget*>& OnDead() override { return dead_; }
  engine::Event<int>& OnTakeDamage() override { return damage_; }
  // Passes itself along, which tells the handler which target to remove.
  void Die() { dead_.Invoke(this); }

  std::string name;

 private:
  TargetOwnType own_;
  WarZone::UnitType unit_;
  float offset_ = 0;
  engine::Event<ITarget*> dead_;
  engine::Event<int> damage_;
};

std::vector<std::string> Names(const std::vector<ITarget*>& targets) {
  std::vector<std::string> out;
  // The unchecked cast holds because these tests register nothing but FakeTarget objects.
  for (ITarget* t : targets) out.push_back(static_cast<FakeTarget*>(t)->name);
  return out;
}

class TargetContainerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order here is the order expected in every result below, with the two sides and unit
    // types mixed so that filtering cannot pass by position.
    for (auto* t : {&enemyHall, &userHall, &enemyFlier, &userFlier, &enemyWalker}) container.AssignTarget(t);
  }
  FakeTarget enemyHall{"enemyHall", TargetOwnType::Enemy, UnitType::Ground};
  FakeTarget userHall{"userHall", TargetOwnType::User, UnitType::Ground};
  FakeTarget enemyFlier{"enemyFlier", TargetOwnType::Enemy, UnitType::Air};
  FakeTarget userFlier{"userFlier", TargetOwnType::User, UnitType::Air};
  FakeTarget enemyWalker{"enemyWalker", TargetOwnType::Enemy, UnitType::Ground};
  // Declared last and so destroyed first, while the targets whose pointers it holds still exist.
  WarZone::WarZoneTargetContainer container;
};

TEST_F(TargetContainerTest, AnAttackerGetsTheOtherSidesTargetsItCanHitInRegistrationOrder) {
  struct Case {
    TargetOwnType side;
    TargetType hits;
    std::vector<std::string> expected;
  };
  // A User attacker sees Enemy targets and the reverse. The value 7 in the last row is no named
  // target type and must match nothing, not everything.
  const Case cases[] = {
      {TargetOwnType::User, TargetType::Ground, {"enemyHall", "enemyWalker"}},
      {TargetOwnType::User, TargetType::Air, {"enemyFlier"}},
      {TargetOwnType::User, TargetType::GroundAndAir, {"enemyHall", "enemyFlier", "enemyWalker"}},
      {TargetOwnType::Enemy, TargetType::Ground, {"userHall"}},
      {TargetOwnType::Enemy, TargetType::Air, {"userFlier"}},
      {TargetOwnType::User, static_cast<TargetType>(7), {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Names(container.GetTargets(c.side, c.hits)), c.expected)
        << engine::EnumName(c.side) << " " << static_cast<int>(c.hits);
  EXPECT_EQ(container.GetTargets().size(), 5u);
}

TEST_F(TargetContainerTest, ARegistrationAndADeathEachMakeEveryoneChooseAgainWithTheDeadGone) {
  std::vector<std::vector<std::string>> seen;
  // The handler reads the list during the event, so each snapshot shows whether the container
  // changed its list before announcing the change.
  auto chooser = container.TargetListUpdating.Add(
      [&] { seen.push_back(Names(container.GetTargets(TargetOwnType::User, TargetType::GroundAndAir))); });
  // A handler combined before the registration (a soldier's own attack part)
  // runs before the container removes the dying target.
  FakeTarget late{"late", TargetOwnType::Enemy, UnitType::Ground};
  bool stillListedWhenItsOwnHandlerRan = false;
  // Subscribed before AssignTarget, so it comes ahead of the container's own handler. The test
  // fixes this order because a dying target's handlers can still find it in the list.
  auto own = late.OnDead().Add([&](ITarget* t) {
    const auto& all = container.GetTargets();
    stillListedWhenItsOwnHandlerRan = std::find(all.begin(), all.end(), t) != all.end();
  });
  container.AssignTarget(&late);
  ASSERT_EQ(seen.size(), 1u);
  // The new target is already in the snapshot, at the end.
  EXPECT_EQ(seen.back().back(), "late");

  // One death runs three steps: the target's own handler, the removal, then the update that takes
  // the second snapshot.
  late.Die();
  EXPECT_TRUE(stillListedWhenItsOwnHandlerRan);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen.back(), (std::vector<std::string>{"enemyHall", "enemyFlier", "enemyWalker"}));

  enemyFlier.Die();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen.back(), (std::vector<std::string>{"enemyHall", "enemyWalker"}));
  // Five from SetUp plus the late one, less two deaths, leaves 4.
  EXPECT_EQ(container.GetTargets().size(), 4u);

  // The container's handler left with the target: a second raise changes nothing.
  enemyFlier.Die();
  // Were the handler still attached, a second death would add a fourth snapshot.
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(container.GetTargets().size(), 4u);
}

}  // namespace
