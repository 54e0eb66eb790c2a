/*
 * Checks when a particle system counts as playing and when as alive. Playing ends with Stop or
 * with a finished cycle; alive lasts until the remaining particles have run out their lifetime or
 * are cleared. The tests step the app by fixed spans and look on both sides of each limit.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/SteppedAppTest.h"

using namespace engine;

namespace {
class ParticleTest : public SteppedAppTest {
 protected:
  ParticleSystem* Make(const char* name, Transform* parent = nullptr) {
    auto* ps = GameObject::Create(name, parent)->AddComponent<ParticleSystem>();
    return ps;
  }
};
}  // namespace

TEST_F(ParticleTest, AliveAfterStopForTheLifetime) {
  ParticleSystem* ps = Make("dust");
  ps->startLifetime = 1;
  EXPECT_TRUE(ps->isPlaying()) << "plays on awake";
  app.StepFor(0.5);
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->IsAlive());
  // Particles from the moment of stopping live 1 second more: 0.9 seconds later the system is
  // alive, and at 0.9 + 0.2 = 1.1 it is not.
  app.StepFor(0.9);
  EXPECT_TRUE(ps->IsAlive());
  app.StepFor(0.2);
  EXPECT_FALSE(ps->IsAlive());
  EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleTest, ClearEndsAStoppedSystemAtOnce) {
  ParticleSystem* ps = Make("smoke");
  ps->Stop();
  EXPECT_TRUE(ps->IsAlive());
  ps->Clear();
  EXPECT_FALSE(ps->IsAlive());
  ps->Play();
  ps->Clear();
  EXPECT_TRUE(ps->isPlaying()) << "clearing does not stop emission";
}

TEST_F(ParticleTest, SingleCycleEndsByItselfInScaledTime) {
  ParticleSystem* ps = Make("burst");
  ps->loop = false;
  ps->duration = 1;
  ps->startLifetime = 0.5f;
  // The system has been playing since it awoke, so it is stopped and emptied first. The cycle
  // measured below then starts from zero with the new settings.
  ps->Stop();
  ps->Clear();
  ps->Play();
  Time::setTimeScale(0.5f);
  app.StepFor(1.5);  // 0.75 s of scaled time
  EXPECT_TRUE(ps->isPlaying());
  // The cycle ends at 1 scaled second and its last particles at 1 + 0.5 = 1.5, so 1.25 falls
  // between: no longer playing, still alive.
  app.StepFor(1.0);  // 1.25 s
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->IsAlive());
  app.StepFor(1.0);  // 1.75 s: past the end plus lifetime
  EXPECT_FALSE(ps->IsAlive());
  ps->Play();
  EXPECT_TRUE(ps->isPlaying()) << "a finished system plays again";
}

TEST_F(ParticleTest, ChildrenFollowTheParentUnlessToldOtherwise) {
  ParticleSystem* parent = Make("explosion");
  ParticleSystem* child = Make("sparks", parent->transform());
  parent->playOnAwake = child->playOnAwake = false;
  parent->Stop();
  parent->Clear();
  EXPECT_FALSE(child->IsAlive());
  parent->Play();
  EXPECT_TRUE(child->isPlaying());
  // Passing false limits the call to the parent, so the child goes on playing. The calls above,
  // without an argument, reached the child too.
  parent->Stop(false);
  parent->Clear(false);
  EXPECT_TRUE(parent->IsAlive()) << "a living child keeps the whole effect alive";
  EXPECT_FALSE(parent->IsAlive(false));
}

TEST_F(ParticleTest, ReactivationReplaysAndDeactivationClears) {
  ParticleSystem* ps = Make("pooled");
  ps->gameObject()->SetActive(false);
  EXPECT_FALSE(ps->IsAlive());
  ps->gameObject()->SetActive(true);
  EXPECT_TRUE(ps->isPlaying());
  ps->playOnAwake = false;
  ps->gameObject()->SetActive(false);
  ps->gameObject()->SetActive(true);
  // Deactivating removed the old particles, and with playOnAwake off nothing starts new ones.
  EXPECT_FALSE(ps->IsAlive());
}
