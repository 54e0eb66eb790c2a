#include <gtest/gtest.h>

#include <memory>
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

// The start pass skips classes seen without a Start of their own; a class
// with one still starts every component, however late or disabled it came.
TEST_F(LifecycleTest, OnlyClassesWithStartAreStartedInTheStartPass) {
  struct Late : MonoBehaviour {};
  auto* first = GameObject::Create("q1")->AddComponent<Late>();
  GameObject::Create("a")->AddComponent<Probe>("a");
  EXPECT_FALSE(first->started());
  app.Step();
  EXPECT_TRUE(first->started());

  auto* second = GameObject::Create("q2")->AddComponent<Late>();
  EXPECT_TRUE(second->started());
  log.clear();
  GameObject::Create("b")->AddComponent<Probe>("b");
  auto* off = GameObject::Create("c")->AddComponent<Probe>("c");
  off->setEnabled(false);
  app.Step();
  off->setEnabled(true);
  EXPECT_FALSE(off->started());
  app.Step();
  EXPECT_TRUE(off->started());
  EXPECT_EQ(log, (std::vector<std::string>{"b.Awake", "b.OnEnable", "c.Awake", "c.OnEnable", "c.OnDisable", "b.Start",
                                           "a.Update", "b.Update", "c.OnEnable", "c.Start", "a.Update", "b.Update",
                                           "c.Update"}));
}

// A class seen running a base hook is not called with it again; that
// silences neither a subclass that overrides it nor another class.
TEST_F(LifecycleTest, AClassThatKeepsTheBaseHooksSilencesNoOtherClass) {
  struct Plain : MonoBehaviour {};
  struct Loud : Plain {
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
  };
  for (int round = 0; round < 3; ++round) {
    auto* go = GameObject::Create("g");
    go->AddComponent<Plain>();
    go->AddComponent<Loud>();
    go->AddComponent<Probe>("p");
    go->SetActive(false);
    go->SetActive(true);
    GameObject::Destroy(go);
    app.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"Awake", "OnEnable", "p.Awake", "p.OnEnable", "OnDisable", "p.OnDisable",
                                             "OnEnable", "p.OnEnable", "p.Start", "p.Update", "OnDisable",
                                             "p.OnDisable", "OnDestroy", "p.OnDestroy"}))
        << "round " << round;
    log.clear();
  }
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

namespace {
// Calls into another object's component from its own OnDestroy, as a building
// that leaves its panel manager does: that component must still be there.
struct Panel : MonoBehaviour {
  std::string tag;
  explicit Panel(std::string t) : tag(std::move(t)) {}
  void OnDisable() override { Note(tag + ".OnDisable"); }
  void OnDestroy() override { Note(tag + ".OnDestroy"); }
};
struct Member : MonoBehaviour {
  std::string tag;
  Panel* panel = nullptr;
  Member(std::string t, Panel* p) : tag(std::move(t)), panel(p) {}
  void OnDisable() override { Note(tag + ".OnDisable"); }
  void OnDestroy() override {
    Note(tag + ".OnDestroy");
    Note(tag + " left " + panel->tag);
  }
};

enum class Ending { SingleLoad, AdditiveUnload, ApplicationEnd, DestroyedTogether, KeptAcrossLoadsAtEnd };
struct EndingCase {
  const char* name;
  Ending ending;
};
}  // namespace

// The panel's root comes first, so a root-by-root pass frees it before the
// member's OnDestroy runs. The Application is the fixture's, so that a case can end it.
class DestroyOrderTest : public ::testing::TestWithParam<EndingCase> {
 protected:
  void SetUp() override { g_log = &log; }
  void TearDown() override {
    app.reset();
    g_log = nullptr;
    SceneManager::ClearRegistry();
  }
  std::vector<std::string> log;
  ManualClock clock;
  std::unique_ptr<Application> app = std::make_unique<Application>(ApplicationSettings{&clock});
};

TEST_P(DestroyOrderTest, EveryOnDisableThenEveryOnDestroyThenTheMemory) {
  const Ending ending = GetParam().ending;
  SceneManager::Register("Village", 0, [ending](Scene&) {
    auto* panel = GameObject::Create("panel")->AddComponent<Panel>("panel");
    auto* member = GameObject::Create("member");
    member->AddComponent<Member>("member", panel);
    if (ending == Ending::KeptAcrossLoadsAtEnd) {
      GameObject::DontDestroyOnLoad(panel->gameObject());
      GameObject::DontDestroyOnLoad(member);
    }
  });
  SceneManager::Register("Other", 1, [](Scene&) { GameObject::Create("other"); });
  SceneManager::LoadScene("Village",
                          ending == Ending::AdditiveUnload ? LoadSceneMode::Additive : LoadSceneMode::Single);
  app->Step();
  ASSERT_NE(SceneManager::GetSceneByName("Village"), nullptr);
  log.clear();

  std::vector<WeakRef<Object>> all;
  for (GameObject* root : SceneManager::GetSceneByName("Village")->GetRootGameObjects()) all.emplace_back(root);
  for (GameObject* root : SceneManager::DontDestroyOnLoadScene().GetRootGameObjects()) all.emplace_back(root);
  ASSERT_EQ(all.size(), 2u);
  switch (ending) {
    case Ending::SingleLoad:
      SceneManager::LoadScene("Other");
      app->Step();
      break;
    case Ending::AdditiveUnload:
      SceneManager::UnloadSceneAsync(SceneManager::GetSceneByName("Village"));
      app->Step();
      break;
    case Ending::DestroyedTogether:
      for (auto& o : all) GameObject::Destroy(o.get());
      app->Step();
      break;
    case Ending::ApplicationEnd:
    case Ending::KeptAcrossLoadsAtEnd:
      app.reset();
      break;
  }
  const std::vector<std::string> expected = {"panel.OnDisable", "member.OnDisable", "panel.OnDestroy",
                                             "member.OnDestroy", "member left panel"};
  EXPECT_EQ(log, expected);
  for (auto& o : all) EXPECT_FALSE(o.alive());
}

const EndingCase kEndings[] = {
    {"SingleLoad", Ending::SingleLoad},
    {"AdditiveUnload", Ending::AdditiveUnload},
    {"ApplicationEnd", Ending::ApplicationEnd},
    {"DestroyedTogether", Ending::DestroyedTogether},
    {"KeptAcrossLoadsAtEnd", Ending::KeptAcrossLoadsAtEnd},
};
INSTANTIATE_TEST_SUITE_P(Endings, DestroyOrderTest, ::testing::ValuesIn(kEndings),
                         [](const auto& p) { return std::string(p.param.name); });

namespace {
struct Closer : MonoBehaviour {
  GameObject* other = nullptr;
  void OnDestroy() override {
    Note("closer.OnDestroy");
    GameObject::DestroyImmediate(other);
  }
};
}  // namespace

// A hook that destroys another member of the set at once leaves it to the set:
// one OnDestroy each, and nothing freed twice or early.
TEST_F(LifecycleTest, ImmediateDestroyOfAMemberFromOnDestroyWaitsForTheSet) {
  auto* closer = GameObject::Create("closer")->AddComponent<Closer>();
  auto* panel = GameObject::Create("panel")->AddComponent<Panel>("panel");
  closer->other = panel->gameObject();
  auto* member = GameObject::Create("member");
  member->AddComponent<Member>("member", panel);
  WeakRef<Panel> panelRef(panel);
  app.Step();
  log.clear();
  GameObject::Destroy(closer->gameObject());
  GameObject::Destroy(member);
  GameObject::Destroy(panel->gameObject());
  app.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"member.OnDisable", "panel.OnDisable", "closer.OnDestroy",
                                           "member.OnDestroy", "member left panel", "panel.OnDestroy"}));
  EXPECT_FALSE(panelRef.alive());
}

namespace {
struct ParentCloser : MonoBehaviour {
  GameObject* target = nullptr;
  void OnDisable() override {
    Note("closer.OnDisable");
    GameObject::DestroyImmediate(target);
  }
  void OnDestroy() override { Note("closer.OnDestroy"); }
};
}  // namespace

// A hook that frees a member through an object outside the set (the member's
// parent): the set's later steps pass over the freed member and touch none of it.
TEST_F(LifecycleTest, AMemberFreedWithAnObjectOutsideTheSetIsPassedOver) {
  auto* parent = GameObject::Create("parent");
  parent->AddComponent<Probe>("parent");
  auto* child = GameObject::Create("child", parent->transform());
  child->AddComponent<Probe>("child");
  auto* closer = GameObject::Create("closer")->AddComponent<ParentCloser>();
  closer->target = parent;
  WeakRef<GameObject> childRef(child);
  app.Step();
  log.clear();
  GameObject::Destroy(closer->gameObject());
  GameObject::Destroy(child);
  app.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"parent.Update", "child.Update", "closer.OnDisable", "parent.OnDisable",
                                           "parent.OnDestroy", "closer.OnDestroy"}));
  EXPECT_FALSE(childRef.alive());
}

namespace {
// Frees its own object (`target`: itself or its parent) from its OnDisable.
struct SelfCloser : MonoBehaviour {
  GameObject* target = nullptr;
  void OnDisable() override {
    Note("self.OnDisable");
    GameObject::DestroyImmediate(target);
  }
};
}  // namespace

// A component whose OnDisable frees itself at once, with a listener on its
// disable: nothing of it is touched afterwards, whether it is switched off
// or destroyed, and whether it frees its own object or its parent. Switched
// off, the destroy waits for the end of the activation walk.
TEST_F(LifecycleTest, AComponentFreedByItsOwnOnDisableIsNotTouchedAfterwards) {
  enum class Way { Deactivate, Destroy };
  struct Case {
    Way way;
    bool viaParent;
  };
  for (Case c : {Case{Way::Deactivate, false}, Case{Way::Deactivate, true}, Case{Way::Destroy, true}}) {
    SCOPED_TRACE(testing::Message() << "destroyed " << (c.way == Way::Destroy) << ", via the parent " << c.viaParent);
    auto* parent = GameObject::Create("parent");
    auto* self = GameObject::Create("self", parent->transform());
    auto* closer = self->AddComponent<SelfCloser>();
    closer->target = c.viaParent ? parent : self;
    Subscription listening = closer->onDisabled().Add([] {});
    WeakRef<GameObject> selfRef(self);
    WeakRef<GameObject> parentRef(parent);
    app.Step();
    log.clear();
    if (c.way == Way::Deactivate) {
      self->SetActive(false);
      EXPECT_FALSE(selfRef.alive()) << "gone once SetActive returns";
    } else {
      GameObject::Destroy(self);
      app.Step();
    }
    EXPECT_EQ(log, std::vector<std::string>{"self.OnDisable"});
    EXPECT_FALSE(selfRef.alive());
    EXPECT_EQ(parentRef.alive(), !c.viaParent);
    if (GameObject* left = parentRef.get()) GameObject::DestroyImmediate(left);
  }
}
