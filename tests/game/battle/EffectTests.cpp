// The pooled hit effects: one pool per kind, grown while effects play and
// reused once they are over; a kind without a template shows nothing.
#include <gtest/gtest.h>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "tests/game/battle/BattleFxFixture.h"
#include "tests/support/VectorNear.h"

namespace {

using battle_fx::BarracksSoldier;
using engine::Vector3;

// Works with templates for Barbarian and Archer only, so other kinds serve as the ones without a
// template. An effect goes from playing to idle during the steps after its particles end, which is
// why the tests call UntilOver before they expect reuse.
class EffectTest : public battle_fx::BattleFxTest {
 protected:
  void SetUp() override {
    BattleFxTest::SetUp();
    effects = MakeEffects({BarracksSoldier::Barbarian, BarracksSoldier::Archer});
  }
  // Past the particles' life and the frame that notices it.
  void UntilOver() {
    // Twenty steps of a tenth of the life come to twice the life, which leaves frames to spare for
    // the return to the pool.
    for (int i = 0; i < 20; ++i) app.Step(battle_fx::kHitSeconds / 10);
  }
  WarZone::WarZoneEffectManager* effects = nullptr;
};

TEST_F(EffectTest, AKindsPoolGrowsWhileItsEffectsPlayAndIsReusedAfter) {
  EXPECT_EQ(LiveHits(BarracksSoldier::Barbarian), 0) << "nothing made before the first hit";
  effects->PlayEffect(BarracksSoldier::Barbarian, {1, 1, 0}, {1, 0, 0});
  EXPECT_EQ(LiveHits(BarracksSoldier::Barbarian), 1);
  app.Step(0.02f);
  effects->PlayEffect(BarracksSoldier::Barbarian, {2, 1, 0}, {0, 0, 1});
  EXPECT_EQ(LiveHits(BarracksSoldier::Barbarian), 2) << "the first still plays";
  // Idle counts only effects ready for reuse, so it stays 0 while both are playing.
  EXPECT_EQ(effects->IdleCount(BarracksSoldier::Barbarian), 0);
  EXPECT_EQ(LiveHits(BarracksSoldier::Archer), 0) << "each kind has its own template";

  UntilOver();
  EXPECT_EQ(effects->IdleCount(BarracksSoldier::Barbarian), 2);
  // These hits come one after another, each over before the next, so a single idle effect is
  // enough for them.
  for (int i = 0; i < 3; ++i) {
    effects->PlayEffect(BarracksSoldier::Barbarian, {0, 1, 0}, {});
    UntilOver();
  }
  effects->PlayEffect(BarracksSoldier::Barbarian, {0, 1, 0}, {});
  // Two hits without a step between them need both idle effects at once, and no third may be made.
  effects->PlayEffect(BarracksSoldier::Barbarian, {0, 1, 0}, {});
  EXPECT_EQ(LiveHits(BarracksSoldier::Barbarian), 2) << "later hits reuse the two";
}

TEST_F(EffectTest, AnEffectStandsAtTheHitFacingAlongItsDirectionAndGoesIdleWhenOver) {
  effects->PlayEffect(BarracksSoldier::Archer, {3, 1, 4}, {0, 0, -1});
  // Just one effect exists at this point, so the search can only find the one played above.
  auto* effect = engine::SceneManager::GetActiveScene()->FindObjectOfType<WarZone::EffectObject>();
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->soldierType, BarracksSoldier::Archer);
  EXPECT_TRUE(Near(effect->transform()->position(), Vector3(3, 1, 4)));
  EXPECT_TRUE(Near(effect->transform()->forward(), Vector3(0, 0, -1)));
  EXPECT_TRUE(effect->IsPlaying());

  // A zero direction (the attacker on its target) keeps the facing.
  UntilOver();
  // Going idle deactivates the object but does not destroy it, so the pointer stays good and the
  // next hit can be checked on the same object.
  EXPECT_FALSE(effect->gameObject()->activeSelf());
  effects->PlayEffect(BarracksSoldier::Archer, {5, 1, 5}, {});
  EXPECT_TRUE(effect->gameObject()->activeSelf());
  EXPECT_TRUE(Near(effect->transform()->position(), Vector3(5, 1, 5)));
  // A zero vector gives no direction to turn to, so the facing left by the earlier hit remains.
  EXPECT_TRUE(Near(effect->transform()->forward(), Vector3(0, 0, -1)));
}

TEST_F(EffectTest, AKindWithoutATemplateShowsNothingAndIsReportedOnce) {
  engine::ConsoleCapture console;
  // Three hits of the same kind but one error: the missing template is remembered after the first.
  for (int i = 0; i < 3; ++i) effects->PlayEffect(BarracksSoldier::Giant, {0, 1, 0}, {});
  EXPECT_EQ(console.Count(engine::LogType::Error), 1u);
  EXPECT_TRUE(console.Contains(engine::LogType::Error, "Giant"));
  effects->PlayEffect(BarracksSoldier::Goblin, {0, 1, 0}, {});
  EXPECT_EQ(console.Count(engine::LogType::Error), 2u) << "once per kind";
  // Asking for a kind that never got a template gives 0 and does no harm.
  EXPECT_EQ(effects->IdleCount(BarracksSoldier::Giant), 0);
  app.Step(0.02f);
  effects->PlayEffect(BarracksSoldier::Barbarian, {0, 1, 0}, {});
  EXPECT_EQ(LiveHits(BarracksSoldier::Barbarian), 1) << "the kinds with templates still play";
}

TEST_F(EffectTest, AnEffectDestroyedWhilePlayingIsDroppedFromItsPool) {
  effects->PlayEffect(BarracksSoldier::Barbarian, {0, 1, 0}, {});
  auto* effect = engine::SceneManager::GetActiveScene()->FindObjectOfType<WarZone::EffectObject>();
  ASSERT_NE(effect, nullptr);
  // Destroyed from outside while its pool still counts it as playing, as when something else
  // removes the object.
  engine::GameObject::Destroy(effect->gameObject());
  UntilOver();
  // The lost effect must not turn up as idle, or the next hit would be handed a destroyed object.
  EXPECT_EQ(effects->IdleCount(BarracksSoldier::Barbarian), 0);
  effects->PlayEffect(BarracksSoldier::Barbarian, {0, 1, 0}, {});
  // The pool makes a new effect in its place and goes on working.
  EXPECT_EQ(LiveHits(BarracksSoldier::Barbarian), 1);
}

}  // namespace
