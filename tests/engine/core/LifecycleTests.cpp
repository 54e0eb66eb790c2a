#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/di/Container.h"
#include "tests/support/SteppedAppTest.h"

using namespace engine;

namespace {
std::vector<std::string>* g_log = nullptr;
void Note(const std::string& s) {
  if (g_log) g_log->push_back(s);
}

struct Probe : MonoBehaviour {
  std::string tag;
  explicit Probe(std::string t = "p") : tag(std::move(t)) {}
  void Awake() override { Note(tag + ".Awake"); }
  void OnEnable() override { Note(tag + ".OnEnable"); }
  void Start() override { Note(tag + ".Start"); }
  void Update() override { Note(tag + ".Update"); }
  void OnDisable() override { Note(tag + ".OnDisable"); }
  void OnDestroy() override { Note(tag + ".OnDestroy"); }
};

struct Quiet : MonoBehaviour {};

class LifecycleTest : public SteppedAppTest {
 protected:
  void SetUp() override { g_log = &log; }
  void TearDown() override { g_log = nullptr; }
  std::vector<std::string> log;
};
}  // namespace

TEST_F(LifecycleTest, AwakeEnableAtCreationStartBeforeFirstUpdate) {
  auto* go = GameObject::Create("a");
  go->AddComponent<Probe>("a");
  EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  app.Step();
  app.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));
}

TEST_F(LifecycleTest, DestroyRunsAtEndOfFrame) {
  auto* go = GameObject::Create("a");
  auto* p = go->AddComponent<Probe>("a");
  WeakRef<Probe> ref(p);
  app.Step();
  log.clear();
  GameObject::Destroy(go);
  EXPECT_TRUE(ref.alive());
  app.Step();
  EXPECT_FALSE(ref.alive());
  // Still updated in the frame it goes, like every other object of that frame.
  EXPECT_EQ(log, (std::vector<std::string>{"a.Update", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakesWhenActivated) {
  auto* parent = GameObject::Create("parent");
  parent->SetActive(false);
  auto* child = GameObject::Create("child", parent->transform());
  child->AddComponent<Probe>("c");
  EXPECT_TRUE(log.empty());
  parent->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  parent->SetActive(false);
  EXPECT_EQ(log.back(), "c.OnDisable");
  EXPECT_EQ(parent->GetComponentInChildren<Probe>(), nullptr);
  EXPECT_NE(parent->GetComponentInChildren<Probe>(true), nullptr);
}

namespace {
struct Service {
  int value = 7;
};
struct Consumer : MonoBehaviour {
  Service* service = nullptr;
  bool injectedBeforeAwake = false;
  void Construct(Service* s) { service = s; }
  void Awake() override { injectedBeforeAwake = service != nullptr; }
};
}  // namespace

TEST_F(LifecycleTest, SceneComponentsInjectedBeforeAwake) {
  SceneManager::Register("Test", 0, [](Scene& scene) {
    GameObject::Create("consumer")->AddComponent<Consumer>();
    scene.AddInstaller([](di::Container& c) { c.Bind<Service>().AsSingle(); });
  });
  SceneManager::LoadScene("Test");
  app.Step();
  auto* consumer = SceneManager::GetActiveScene()->FindObjectOfType<Consumer>();
  ASSERT_NE(consumer, nullptr);
  EXPECT_TRUE(consumer->injectedBeforeAwake);
  EXPECT_EQ(consumer->service->value, 7);
  SceneManager::ClearRegistry();
}
