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
  Animator* animator = GameObject::Create("soldier")->AddComponent<Animator>();
};
}  // namespace

TEST_F(AnimatorTest, ParametersKeepTheirValuesByName) {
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
  app.Step();
  EXPECT_TRUE(animator->GetTrigger("Attack"));
  app.Step();
  EXPECT_FALSE(animator->GetTrigger("Attack"));

  animator->SetTrigger("Attack");
  EXPECT_TRUE(animator->ConsumeTrigger("Attack"));
  EXPECT_FALSE(animator->ConsumeTrigger("Attack"));
  animator->SetTrigger("Die");
  animator->ResetTrigger("Die");
  EXPECT_FALSE(animator->GetTrigger("Die"));
  // Setting again renews the trigger.
  animator->SetTrigger("Hit");
  app.Step();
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

  auto over = std::make_shared<AnimatorOverrideController>("ArcherGold", "Archer");
  over->SetOverride("Attack", "GoldAttack");
  animator->setRuntimeAnimatorController(over);
  EXPECT_EQ(animator->currentStateName(), "") << "a new controller starts without a state";
  auto* assigned = dynamic_cast<AnimatorOverrideController*>(animator->runtimeAnimatorController().get());
  ASSERT_NE(assigned, nullptr);
  EXPECT_EQ(assigned->runtimeAnimatorController(), "Archer");
  EXPECT_EQ((*assigned)["Attack"], "GoldAttack");
  EXPECT_EQ((*assigned)["Walk"], "Walk");
  animator->setRuntimeAnimatorController("");
  EXPECT_EQ(animator->runtimeAnimatorController(), nullptr);
}
