/*
 * Checks how templates registered by name become objects: which container injects their parts,
 * what is already set when Awake runs, and what a held template does once its name is registered
 * again. The fixture registers "Tower" and binds one Provider for the whole project; LoadScene
 * adds a scene whose container binds another. A Probe inside the tower copies the provider's text
 * in Awake, so that text tells which container served it and that it did so in time. A test that
 * expects the scene's provider has to load the scene before, or while, it instantiates.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/di/Container.h"
#include "engine/platform/Prefabs.h"
#include "tests/support/SteppedAppTest.h"

using namespace engine;

namespace {
struct Provider {
  std::string from;
};

// Records what it had when it awoke.
struct Probe : MonoBehaviour {
  Provider* provider = nullptr;
  // Stays "none" while Awake has not run, and also when it ran without a provider, so reading
  // "scene" or "project" proves that Construct came first.
  std::string providerInAwake = "none";
  Vector3 positionInAwake;
  void Construct(Provider* p) { provider = p; }
  void Awake() override {
    if (provider) providerInAwake = provider->from;
    positionInAwake = transform()->position();
  }
};

// The Probe sits on the child "Top" and not on the root, so injection has to reach down the
// hierarchy for the tests to pass.
GameObject* BuildTower(Transform* parent) {
  auto* root = GameObject::Create("Tower", parent);
  GameObject::Create("Top", root->transform())->AddComponent<Probe>();
  return root;
}

class PrefabsTest : public SteppedAppTest {
 protected:
  void SetUp() override {
    Prefabs::Register("Tower", BuildTower);
    app.projectContainer().Bind<Provider>().FromInstance(&projectProvider);
  }

  // Loads a scene whose container binds sceneProvider; `build` runs inside its builder.
  Scene* LoadScene(std::function<void(Scene&)> build = {}) {
    // build is captured by copy, so the registered builder does not depend on this call's
    // parameter. The step after the request lets the load finish before the active scene is read.
    SceneManager::Register("Village", 0, [this, build](Scene& scene) {
      scene.AddInstaller([this](di::Container& c) { c.Bind<Provider>().FromInstance(&sceneProvider); });
      if (build) build(scene);
    });
    SceneManager::LoadScene("Village");
    app.Step();
    return SceneManager::GetActiveScene();
  }

  static Probe* ProbeOf(GameObject* go) { return go ? go->GetComponentInChildren<Probe>() : nullptr; }

  Provider projectProvider{"project"};
  Provider sceneProvider{"scene"};
};
}  // namespace

TEST_F(PrefabsTest, UnknownNamesAreLookupErrors) {
  try {
    Prefabs::Get("Catapult");
    ADD_FAILURE() << "no error";
  } catch (const LookupError& e) {
    EXPECT_STREQ(e.what(), "Prefab 'Catapult' is not registered");
  }
  EXPECT_THROW(Instantiate("Catapult"), LookupError);
  EXPECT_TRUE(Prefabs::Has("Tower"));
  // Resetting drops the registrations along with other process state, so "Tower" from SetUp is
  // gone too. This has to be the last check of the test.
  ProcessState::ResetForTests();
  EXPECT_FALSE(Prefabs::Has("Tower"));
}

// Both containers bind Provider here. The expected "scene" shows that the scene's binding wins
// over the project's, for a root object and for one under a parent.
TEST_F(PrefabsTest, InjectedFromTheSceneContainerBeforeAwake) {
  Scene* scene = LoadScene();
  ASSERT_NE(scene, nullptr);
  ASSERT_NE(scene->container(), nullptr);

  GameObject* root = Instantiate("Tower");
  EXPECT_EQ(root->scene(), scene);
  EXPECT_EQ(ProbeOf(root)->providerInAwake, "scene");

  auto* holder = GameObject::Create("Holder");
  GameObject* child = Instantiate("Tower", holder->transform());
  EXPECT_EQ(child->parentObject(), holder);
  EXPECT_EQ(ProbeOf(child)->providerInAwake, "scene");
}

TEST_F(PrefabsTest, WithoutASceneContainerTheProjectContainerInjects) {
  // The builder is passed directly, without a registered name. No scene has been loaded, so only
  // the project binding can supply the Provider.
  GameObject* root = Instantiate(PrefabBuilder(BuildTower));
  EXPECT_EQ(ProbeOf(root)->providerInAwake, "project");
}

TEST_F(PrefabsTest, InstantiatedWhileASceneIsBuiltJoinsThatScene) {
  GameObject* built = nullptr;
  Scene* scene = LoadScene([&](Scene&) { built = Instantiate("Tower"); });
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(built->scene(), scene);
  // Injected with the rest of the scene, once its container exists.
  EXPECT_EQ(ProbeOf(built)->providerInAwake, "scene");
}

TEST_F(PrefabsTest, PositionAndRotationAreSetBeforeAwake) {
  auto* holder = GameObject::Create("Holder");
  holder->transform()->setPosition({10, 0, 0});
  Quaternion turn = Quaternion::Euler({0, 90, 0});
  const PrefabHandle looked = Prefabs::Find("Tower");
  // By name, and through a template looked up before.
  for (bool byName : {true, false}) {
    GameObject* go = byName ? Instantiate("Tower", Vector3{1, 2, 3}, turn, holder->transform())
                            : Instantiate(looked, Vector3{1, 2, 3}, turn, holder->transform());
    EXPECT_EQ(go->parentObject(), holder) << byName;
    EXPECT_EQ(go->transform()->position(), (Vector3{1, 2, 3})) << byName;
    // The position passed in is a world position. The holder stands at x = 10, so world x = 1
    // becomes local 1 - 10 = -9, while y and z stay as they are.
    EXPECT_EQ(go->transform()->localPosition(), (Vector3{-9, 2, 3})) << byName;
    EXPECT_NEAR(Quaternion::Angle(go->transform()->rotation(), turn), 0.0f, 0.01f) << byName;
    // "Top" has no offset from the root, so its world position equals the root's. Placing the
    // object only after Awake would leave another value here.
    EXPECT_EQ(ProbeOf(go)->positionInAwake, (Vector3{1, 2, 3})) << byName;
  }
}

// A looked-up template stays the one it was when its name is registered
// again, and builds while the new one is what the name gives.
TEST_F(PrefabsTest, AHeldTemplateOutlivesItsNameBeingRegisteredAgain) {
  const PrefabHandle tower = Prefabs::Find("Tower");
  Prefabs::Register("Tower", [](Transform* parent) { return GameObject::Create("Keep", parent); });
  GameObject* old = Instantiate(tower, Vector3{4, 0, 5}, Quaternion::identity());
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(old->name(), "Tower");
  EXPECT_NE(ProbeOf(old), nullptr);
  EXPECT_EQ(Instantiate("Tower")->name(), "Keep");
  EXPECT_THROW((void)Prefabs::Find("Catapult"), LookupError);
  // An empty handle is a bad argument and not a failed lookup, hence the different error type.
  EXPECT_THROW(Instantiate(PrefabHandle{}, Vector3{}, Quaternion::identity()), ArgumentError);
}

// Builders that instantiate other prefabs, one after another: every part is
// injected before it awakes, once, and the inner template's parts awake with
// the outer one's, not before its builder is done.
TEST_F(PrefabsTest, NestedTemplatesOneAfterAnotherAwakeOnceEachWithTheirOuterTemplate) {
  struct Counter : MonoBehaviour {
    // Awake writes through this pointer without a check, so it must be set before Awake runs. The
    // outer builder can still do that after AddComponent because awaking waits until the builder
    // is done.
    int* awakes = nullptr;
    bool outerDone = false;
    bool outerDoneInAwake = false;
    void Awake() override {
      ++*awakes;
      outerDoneInAwake = outerDone;
    }
  };
  int awakes = 0;
  std::vector<Counter*> inner;
  Prefabs::Register("Keep", [&](Transform* parent) {
    auto* root = GameObject::Create("Keep", parent);
    root->AddComponent<Probe>();
    for (int i = 0; i < 3; ++i) {
      GameObject* tower = Instantiate("Tower", root->transform());
      EXPECT_EQ(ProbeOf(tower)->providerInAwake, "none") << "awoke inside the outer builder";
      auto* counter = tower->AddComponent<Counter>();
      counter->awakes = &awakes;
      inner.push_back(counter);
    }
    // Set after all three towers exist, so a Counter that awoke earlier would have recorded false.
    for (Counter* c : inner) c->outerDone = true;
    return root;
  });
  Scene* scene = LoadScene();
  ASSERT_NE(scene, nullptr);
  for (int round = 0; round < 3; ++round) {
    // The builder appends to inner on each call, so the pointers of the previous round are dropped
    // first. awakes keeps counting across rounds, which is why it is compared with its value
    // before: 3, then 6, then 9.
    inner.clear();
    const int before = awakes;
    GameObject* keep = Instantiate("Keep");
    EXPECT_EQ(awakes, before + 3) << "round " << round;
    for (Counter* c : inner) EXPECT_TRUE(c->outerDoneInAwake) << "round " << round;
    const auto probes = keep->GetComponentsInChildren<Probe>(true);
    // One Probe on the outer root and one in each of the three towers.
    ASSERT_EQ(probes.size(), 4u);
    for (Probe* p : probes) EXPECT_EQ(p->providerInAwake, "scene") << "round " << round;
    // A lone template between the nested ones.
    EXPECT_EQ(ProbeOf(Instantiate("Tower"))->providerInAwake, "scene");
  }
}
