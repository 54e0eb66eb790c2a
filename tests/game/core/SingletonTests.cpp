/*
 * Checks the two singleton bases: one for components, whose instance is set when the component
 * awakes, and one for plain classes, created on first request. Component tests build game objects,
 * then step the application so that pending destruction takes place before they look again.
 * ProcessState::ResetForTests clears both kinds.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/core/utilities/MonoSingleton.h"
#include "game/core/utilities/Singleton.h"
#include "tests/support/SteppedAppTest.h"

using namespace Core;

namespace {

struct Overlay final : MonoSingleton<Overlay> {
  void Awake() override {
    // The base decides whether this component becomes the instance or is a duplicate. The flag is
    // set afterwards, so it shows that control returns here in both cases.
    MonoSingleton<Overlay>::Awake();
    awakeFinished = true;  // runs for a duplicate too
  }
  bool awakeFinished = false;
};

struct Notifier final : MonoSingleton<Notifier> {};

class Registry final : public Singleton<Registry> {
 public:
  int value = 0;

 private:
  // The constructor is private, so the base needs friendship to create the object.
  friend class Singleton<Registry>;
  Registry() { ++constructed; }

 public:
  // Counts over the whole process and isn't cleared by a reset, so tests compare it with an
  // earlier reading.
  static inline int constructed = 0;
};

class SingletonTest : public SteppedAppTest {
 protected:
};

}  // namespace

TEST_F(SingletonTest, DuplicateIsDestroyedAtTheEndOfTheFrame) {
  EXPECT_EQ(Overlay::Instance(), nullptr);
  auto* first = engine::GameObject::Create("first")->AddComponent<Overlay>();
  EXPECT_EQ(Overlay::Instance(), first);

  auto* parent = engine::GameObject::Create("parent");
  auto* dupObject = engine::GameObject::Create("duplicate", parent->transform());
  // Gives the duplicate a child, so that a whole subtree is removed and not just a single object.
  engine::GameObject::Create("child", dupObject->transform());
  auto* duplicate = dupObject->AddComponent<Overlay>();
  engine::WeakRef<engine::GameObject> dupRef(dupObject);
  EXPECT_TRUE(duplicate->awakeFinished);
  EXPECT_EQ(Overlay::Instance(), first);
  EXPECT_TRUE(dupRef.alive());  // still there for the rest of the frame

  app.Step();
  EXPECT_FALSE(dupRef.alive());
  EXPECT_EQ(parent->transform()->childCount(), 0u);
  EXPECT_EQ(Overlay::Instance(), first);
}

TEST_F(SingletonTest, DestroyedInstanceCountsAsAbsent) {
  auto* first = engine::GameObject::Create("first")->AddComponent<Overlay>();
  engine::GameObject::Destroy(first->gameObject());
  app.Step();
  EXPECT_EQ(Overlay::Instance(), nullptr);

  auto* second = engine::GameObject::Create("second")->AddComponent<Overlay>();
  EXPECT_EQ(Overlay::Instance(), second);
  // One more frame shows that the replacement wasn't taken for a duplicate and queued for
  // destruction.
  app.Step();
  EXPECT_EQ(Overlay::Instance(), second);
}

TEST_F(SingletonTest, EachTypeHasItsOwnInstance) {
  auto* overlay = engine::GameObject::Create("o")->AddComponent<Overlay>();
  auto* notifier = engine::GameObject::Create("n")->AddComponent<Notifier>();
  EXPECT_EQ(Overlay::Instance(), overlay);
  EXPECT_EQ(Notifier::Instance(), notifier);
}

TEST_F(SingletonTest, KeptAcrossLoadsBecomesARootOfTheKeptScene) {
  auto* parent = engine::GameObject::Create("parent");
  auto* go = engine::GameObject::Create("notifier", parent->transform());
  // Awake waits until the object is active. Adding the component while inactive leaves time to set
  // dontDestroyOnLoad before Awake reads it.
  go->SetActive(false);
  auto* notifier = go->AddComponent<Notifier>();
  notifier->dontDestroyOnLoad = true;
  go->SetActive(true);  // awakes now

  EXPECT_EQ(Notifier::Instance(), notifier);
  EXPECT_EQ(go->parentObject(), nullptr);
  EXPECT_EQ(go->scene(), &engine::SceneManager::DontDestroyOnLoadScene());
}

TEST_F(SingletonTest, ProcessResetForgetsTheInstance) {
  engine::GameObject::Create("o")->AddComponent<Overlay>();
  engine::ProcessState::ResetForTests();
  EXPECT_EQ(Overlay::Instance(), nullptr);
}

TEST_F(SingletonTest, PlainSingletonIsCreatedOnceUntilReset) {
  // Read first because other tests in the same process may already have created a Registry.
  int before = Registry::constructed;
  Registry* a = Registry::Instance();
  a->value = 7;
  EXPECT_EQ(Registry::Instance(), a);
  EXPECT_EQ(Registry::Instance()->value, 7);
  EXPECT_EQ(Registry::constructed, before + 1);

  engine::ProcessState::ResetForTests();
  // The 7 written earlier is gone: the reset dropped the old object and this call constructs a new
  // one.
  EXPECT_EQ(Registry::Instance()->value, 0);
  EXPECT_EQ(Registry::constructed, before + 2);
}
