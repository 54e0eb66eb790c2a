/*
 * Checks the values an Animator keeps: parameters by name or by hash, triggers that run out after
 * frames, the assigned controller, and the state and time of each layer. Tests write through one
 * form and read through the other, so names and hashes must lead to the same entry. Only the
 * parameter and trigger tests step the app, since the other results are expected at once.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorOverrideController.h"
#include "tests/support/SteppedAppTest.h"

using namespace engine;

namespace {
class AnimatorTest : public SteppedAppTest {
 protected:
  // A member initializer runs after the base class is constructed, so the base's app already
  // exists when this object is created.
  Animator* animator = GameObject::Create("soldier")->AddComponent<Animator>();
};
}  // namespace

TEST_F(AnimatorTest, ParametersKeepTheirValuesByName) {
  // Parameters that were never set read as false or zero instead of failing.
  EXPECT_FALSE(animator->GetBool("Walk"));
  EXPECT_EQ(animator->GetFloat("Speed"), 0);
  EXPECT_EQ(animator->GetInteger("Level"), 0);
  animator->SetBool("Walk", true);
  animator->SetFloat("Speed", 2.5f);
  animator->SetInteger("Level", 3);
  app.StepFrames(3);
  EXPECT_TRUE(animator->GetBool("Walk"));
  EXPECT_FALSE(animator->GetBool("Run"));
  EXPECT_EQ(animator->GetFloat("Speed"), 2.5f);
  EXPECT_EQ(animator->GetInteger("Level"), 3);
}

TEST_F(AnimatorTest, TriggerLastsThroughTheNextFrame) {
  animator->SetTrigger("Attack");
  EXPECT_TRUE(animator->GetTrigger("Attack"));
  // A trigger set between frames is still seen after the first step and is gone after the second,
  // so code running in the next frame has a chance to read it.
  app.Step();
  EXPECT_TRUE(animator->GetTrigger("Attack"));
  app.Step();
  EXPECT_FALSE(animator->GetTrigger("Attack"));

  animator->SetTrigger("Attack");
  // Consuming reports the trigger and clears it in one go, so a second reader in the same frame
  // gets false.
  EXPECT_TRUE(animator->ConsumeTrigger("Attack"));
  EXPECT_FALSE(animator->ConsumeTrigger("Attack"));
  animator->SetTrigger("Die");
  animator->ResetTrigger("Die");
  EXPECT_FALSE(animator->GetTrigger("Die"));
  // Setting again renews the trigger.
  animator->SetTrigger("Hit");
  app.Step();
  // Without this second call the trigger set before the first step would have run out in the step
  // that follows.
  animator->SetTrigger("Hit");
  app.Step();
  EXPECT_TRUE(animator->GetTrigger("Hit"));
}

TEST_F(AnimatorTest, PlayAndControllers) {
  animator->setRuntimeAnimatorController("Archer");
  ASSERT_NE(animator->runtimeAnimatorController(), nullptr);
  EXPECT_EQ(animator->runtimeAnimatorController()->name(), "Archer");
  animator->Play("Idle");
  EXPECT_EQ(animator->currentStateName(), "Idle");

  // The override controller has a name of its own and refers to its base controller by name.
  auto over = std::make_shared<AnimatorOverrideController>("ArcherGold", "Archer");
  over->SetOverride("Attack", "GoldAttack");
  animator->setRuntimeAnimatorController(over);
  EXPECT_EQ(animator->currentStateName(), "") << "a new controller starts without a state";
  // The getter gives the base type, so the cast also proves that the override controller itself
  // was assigned and not a plain one made from its name.
  auto* assigned = dynamic_cast<AnimatorOverrideController*>(animator->runtimeAnimatorController().get());
  ASSERT_NE(assigned, nullptr);
  EXPECT_EQ(assigned->runtimeAnimatorController(), "Archer");
  EXPECT_EQ((*assigned)["Attack"], "GoldAttack");
  // A name without an override comes back unchanged, so callers can look up any name without
  // testing for an override first.
  EXPECT_EQ((*assigned)["Walk"], "Walk");
  animator->setRuntimeAnimatorController("");
  EXPECT_EQ(animator->runtimeAnimatorController(), nullptr);
}

TEST_F(AnimatorTest, HashFormsAgreeWithNames) {
  const int walk = Animator::StringToHash("IsWalking");
  // Literals and std::string must hash alike, or a parameter written through one could not be read
  // through the other.
  EXPECT_EQ(walk, Animator::StringToHash(std::string("IsWalking")));
  EXPECT_NE(walk, Animator::StringToHash("IsAttacking"));
  EXPECT_NE(Animator::StringToHash("XDirection"), Animator::StringToHash("ZDirection"));

  // Written one way, read the other, for every kind of parameter.
  animator->SetBool(walk, true);
  EXPECT_TRUE(animator->GetBool("IsWalking"));
  animator->SetBool("IsWalking", false);
  EXPECT_FALSE(animator->GetBool(walk));
  const int x = Animator::StringToHash("XDirection");
  animator->SetFloat("XDirection", -0.5f);
  EXPECT_EQ(animator->GetFloat(x), -0.5f);
  animator->SetFloat(x, 0.25f);
  EXPECT_EQ(animator->GetFloat("XDirection"), 0.25f);
  EXPECT_EQ(animator->GetFloat("ZDirection"), 0) << "another name stays apart";
  const int level = Animator::StringToHash("Level");
  animator->SetInteger(level, 4);
  EXPECT_EQ(animator->GetInteger("Level"), 4);
  const int attack = Animator::StringToHash("Attack");
  animator->SetTrigger(attack);
  EXPECT_TRUE(animator->GetTrigger("Attack"));
  EXPECT_TRUE(animator->ConsumeTrigger("Attack"));
  EXPECT_FALSE(animator->GetTrigger(attack));
  animator->SetTrigger("Attack");
  animator->ResetTrigger(attack);
  EXPECT_FALSE(animator->GetTrigger("Attack"));
  // A bool and a float of one name are kept apart.
  animator->SetBool(x, true);
  // The float still holds the 0.25 written above, although a bool was just stored under the same
  // hash.
  EXPECT_EQ(animator->GetFloat(x), 0.25f);
}

TEST_F(AnimatorTest, PlayKeepsStateLayerAndTime) {
  animator->Play("Trigger", 0, 0);
  EXPECT_EQ(animator->currentStateName(), "Trigger");
  EXPECT_EQ(animator->currentStateHash(), Animator::StringToHash("Trigger"));
  EXPECT_EQ(animator->currentNormalizedTime(), 0);

  animator->Play("Walk", 0, 0.5f);
  animator->Play("Walk");  // no time given keeps the layer's time
  // The 0.5 comes from the earlier timed call. Playing the same state without a time did not
  // restart it from 0.
  EXPECT_EQ(animator->currentNormalizedTime(0), 0.5f);

  // By hash, on another layer: the first layer is untouched.
  const int attack = Animator::StringToHash("AttackingLocomotion");
  animator->Play(attack, 1, 0.25f);
  // The name can be read back from the hash because StringToHash was given that name before.
  EXPECT_EQ(animator->currentStateName(1), "AttackingLocomotion");
  EXPECT_EQ(animator->currentStateHash(1), attack);
  EXPECT_EQ(animator->currentNormalizedTime(1), 0.25f);
  EXPECT_EQ(animator->currentStateName(0), "Walk");
  animator->Play(attack, -1, 0);  // below 0 is the first layer
  // The first layer was playing "Walk" until now. A layer of -1 replaces that state instead of
  // adding a layer.
  EXPECT_EQ(animator->currentStateName(0), "AttackingLocomotion");

  // A hash no name was hashed to still plays and reads back as a hash.
  animator->Play(12345, 2, 0);
  EXPECT_EQ(animator->currentStateHash(2), 12345);
  EXPECT_EQ(animator->currentStateName(2), "");
  EXPECT_EQ(animator->currentStateName(7), "") << "a layer never played has no state";
}
