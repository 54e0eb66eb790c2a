// Hierarchies, scene loads, objects kept across loads, the frame order.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "tests/support/SteppedAppTest.h"
#include "tests/support/VectorNear.h"

using namespace engine;

namespace {
// Not derived from MonoBehaviour, so a component lookup by this type has to cross from the
// component base to a sibling base of the concrete class.
struct IPing {
  virtual ~IPing() = default;
  virtual int Ping() const = 0;
};
struct Pinger : MonoBehaviour, IPing {
  int Ping() const override { return 1; }
};
struct Marker : MonoBehaviour {};
// The interface is a second base: it sits at an offset inside the object.
struct Padded {
  virtual ~Padded() = default;
  long long pad[3] = {};
};
struct IValue {
  virtual ~IValue() = default;
  virtual int Value() const = 0;
};
// IValue comes after MonoBehaviour and Padded, so a pointer to it differs from the component's own
// address. A lookup that merely reinterpreted that address would call through the wrong base.
struct Valued : MonoBehaviour, Padded, IValue {
  explicit Valued(int v) : value(v) {}
  int Value() const override { return value; }
  int value;
};

struct Counter : MonoBehaviour {
  int updates = 0, lates = 0, fixeds = 0, destroyed = 0;
  // Points at a counter owned by the test, because the component itself is gone by the time the
  // test asks how often OnDestroy ran. While it is null, OnDestroy counts nothing.
  int* destroyCount = nullptr;
  void Update() override { ++updates; }
  void LateUpdate() override { ++lates; }
  void FixedUpdate() override { ++fixeds; }
  void OnDestroy() override {
    if (destroyCount) ++*destroyCount;
  }
};

struct Thrower : MonoBehaviour {
  void Update() override { throw std::runtime_error("update failed"); }
};

class SceneTest : public SteppedAppTest {};
}  // namespace

TEST_F(SceneTest, WorldTransformsFollowTheParent) {
  auto* parent = GameObject::Create("parent");
  parent->transform()->setLocalPosition({10, 0, 0});
  parent->transform()->setLocalRotation(Quaternion::Euler(0, 90, 0));
  parent->transform()->setLocalScale({2, 2, 2});
  auto* child = GameObject::Create("child", parent->transform());
  child->transform()->setLocalPosition({0, 0, 1});
  // The parent's scale makes the child's offset (0, 0, 1) into (0, 0, 2), the yaw of 90 degrees
  // turns that to (2, 0, 0), and the parent's position brings it to x = 12, z = 0.
  Vector3 p = child->transform()->position();
  EXPECT_NEAR(p.x, 12, 1e-4);
  EXPECT_NEAR(p.z, 0, 1e-4);

  // With true the world pose is kept. A root's local position is its world position, so the local
  // x changes from 0 to 12.
  child->transform()->SetParent(nullptr, true);
  EXPECT_NEAR(child->transform()->localPosition().x, 12, 1e-4);
  // With false the local numbers are kept and the world pose changes instead. Keeping the world
  // pose here would have put the local x back to 0.
  child->transform()->SetParent(parent->transform(), false);
  EXPECT_NEAR(child->transform()->localPosition().x, 12, 1e-4);
  // The child is under the parent again, so this call would close a loop in the hierarchy. It has
  // to be refused with an exception.
  EXPECT_THROW(parent->transform()->SetParent(child->transform()), ArgumentError);
}

TEST_F(SceneTest, DirectionsTurnWithTheRotationsOnly) {
  // A moved, scaled and turned parent; the child turned again.
  auto* parent = GameObject::Create("parent");
  parent->transform()->setLocalPosition({10, 5, -3});
  parent->transform()->setLocalRotation(Quaternion::Euler(0, 90, 0));
  // The scale differs per axis, so any of it leaking into a direction would show. Taken as a
  // point, the child's forward ends 3 units above its position; taken as a direction it stays 1
  // long.
  parent->transform()->setLocalScale({2, 3, 4});
  auto* child = GameObject::Create("child", parent->transform());
  child->transform()->setLocalPosition({1, 1, 1});
  child->transform()->setLocalRotation(Quaternion::Euler(-90, 0, 0));
  Transform* t = child->transform();

  struct Case {
    Vector3 local, world;
  } cases[] = {
      {Vector3::forward(), Vector3::up()},  // pitched up, then yawed (up stays up)
      {Vector3::up(), {-1, 0, 0}},          // the child's up leans back, the yaw turns it west
      {Vector3::right(), {0, 0, -1}},       // x turns to -z under the yaw alone
      {{0, 0, 2.5f}, {0, 2.5f, 0}},         // length kept, scale ignored
      {Vector3::zero(), Vector3::zero()},   // the position does not move a direction
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Near(t->TransformDirection(c.local), c.world)) << c.local.x << "," << c.local.y << "," << c.local.z;
    // The inverse is checked on the same pairs, so each row tests both ways: world up must come
    // back as local forward.
    EXPECT_TRUE(Near(t->InverseTransformDirection(c.world), c.local))
        << c.world.x << "," << c.world.y << "," << c.world.z;
  }
  // Unlike points: a point carries the parent's scale and position.
  EXPECT_FALSE(Near(t->TransformPoint(Vector3::forward()) - t->position(), Vector3::up()));

  // A root turned about an odd axis: the round trip gives the direction back.
  auto* tilted = GameObject::Create("tilted");
  tilted->transform()->setRotation(Quaternion::Euler(30, 45, 0));
  const Vector3 d{0.3f, -0.7f, 0.2f};
  EXPECT_TRUE(Near(tilted->transform()->InverseTransformDirection(tilted->transform()->TransformDirection(d)), d));
  // forward() is the local forward axis seen in world space, so the inverse must return the plain
  // forward vector.
  EXPECT_TRUE(Near(tilted->transform()->InverseTransformDirection(tilted->transform()->forward()), Vector3::forward()));
}

TEST_F(SceneTest, SiblingOrderCanBeChanged) {
  auto* root = GameObject::Create("root");
  auto* a = GameObject::Create("a", root->transform());
  auto* b = GameObject::Create("b", root->transform());
  auto* c = GameObject::Create("c", root->transform());
  a->transform()->SetAsLastSibling();
  EXPECT_EQ(root->transform()->GetChild(0)->gameObject(), b);
  EXPECT_EQ(root->transform()->GetChild(2)->gameObject(), a);
  // The children stand as b, c, a after the first move; this one makes them c, b, a.
  c->transform()->SetSiblingIndex(0);
  EXPECT_EQ(c->transform()->GetSiblingIndex(), 0);
}

TEST_F(SceneTest, FindsComponentsByInterfaceIncludingInactive) {
  auto* root = GameObject::Create("root");
  auto* hidden = GameObject::Create("hidden", root->transform());
  hidden->AddComponent<Pinger>();
  hidden->SetActive(false);
  // Without the flag, inactive objects are passed over, so the Pinger on the hidden child is not
  // found. Passing true lets the same lookup reach it.
  EXPECT_EQ(root->GetComponentInChildren<IPing>(), nullptr);
  IPing* found = root->GetComponentInChildren<IPing>(true);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->Ping(), 1);
  // Asking for the base class matches the derived Pinger. It is the one script in the hierarchy so
  // far, and the transforms do not count.
  EXPECT_EQ(root->GetComponentsInChildren<MonoBehaviour>(true).size(), 1u);
  EXPECT_EQ(hidden->GetComponentInParent<Marker>(true), nullptr);
  // The upward lookup just missed. Once the root gains a Marker the same lookup must hit, so a
  // miss must not stick to the object or its class.
  root->AddComponent<Marker>();
  EXPECT_NE(hidden->GetComponentInParent<Marker>(true), nullptr);
}

// Lookups are remembered per class: every object of a class must still get
// its own component, at the right place inside it, and misses stay misses.
TEST_F(SceneTest, RepeatedLookupsFindEachObjectsOwnComponent) {
  std::vector<GameObject*> objects;
  for (int i = 0; i < 3; ++i) {
    objects.push_back(GameObject::Create("o" + std::to_string(i)));
    objects.back()->AddComponent<Marker>();
    objects.back()->AddComponent<Valued>(i * 10);
  }
  // The first pass gives the lookups something to remember and the second asks again. Answers must
  // stay the same, including the miss for IPing.
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < 3; ++i) {
      IValue* v = objects[i]->GetComponent<IValue>();
      ASSERT_NE(v, nullptr);
      EXPECT_EQ(v->Value(), i * 10);
      // The cast from the concrete type gives the reference address. Comparing with it catches a
      // result that points into the wrong object or at the wrong offset, even if the value
      // happened to match.
      EXPECT_EQ(v, dynamic_cast<IValue*>(objects[i]->GetComponent<Valued>()));
      EXPECT_EQ(objects[i]->GetComponent<IPing>(), nullptr);
      // Marker and Valued both derive from MonoBehaviour, hence two.
      EXPECT_EQ(objects[i]->GetComponents<MonoBehaviour>().size(), 2u);
    }
}

TEST_F(SceneTest, FrameRunsUpdateLateAndFixedSteps) {
  auto* c = GameObject::Create("c")->AddComponent<Counter>();
  app.Step(0.05f);  // Start this frame, then two fixed steps of 0.02
  EXPECT_EQ(c->updates, 1);
  EXPECT_EQ(c->lates, 1);
  EXPECT_EQ(c->fixeds, 2);
  // A scale of 0 stops game time but not frames. The earlier 0.05 held two fixed steps and left
  // about 0.01, too little for a third, so fixeds stays at 2 while the frame count and the
  // unscaled time go on.
  Time::setTimeScale(0);
  app.Step(0.05f);
  EXPECT_EQ(c->fixeds, 2);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.05f);
  EXPECT_EQ(Time::frameCount(), 2);
  Time::setTimeScale(1);
  app.Step(10.0f);  // a long gap counts as at most maximumDeltaTime of game time
  // The gap of 10 seconds is cut to a third of a second for game time, while the unscaled value
  // still reports all of it.
  EXPECT_NEAR(Time::deltaTime(), 1.0f / 3.0f, 1e-6);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 10.0f);
}

TEST_F(SceneTest, HookPhasesRunInTheDocumentedOrder) {
  std::vector<std::string> order;
  // Declared after order, so the subscriptions are destroyed before the vector their hooks write
  // into.
  std::vector<Subscription> hooks;
  auto add = [&](FramePhase p, const char* name) {
    // The name is captured as a pointer, which is fine for the string literals passed below: they
    // live as long as the program.
    hooks.push_back(app.AddFrameHook(p, [&order, name] { order.push_back(name); }));
  };
  // Hooks are added in exactly the reverse of the expected order, so the result must come from the
  // phases and cannot come from the order of registration.
  add(FramePhase::EndOfFrame, "end");
  add(FramePhase::Render, "render");
  add(FramePhase::LateUpdate, "late");
  add(FramePhase::Tweens, "tweens");
  add(FramePhase::Tasks, "tasks");
  add(FramePhase::Update, "update");
  add(FramePhase::Start, "start");
  add(FramePhase::SceneLoad, "load");
  add(FramePhase::Input, "input");
  app.Step(0.01f);
  EXPECT_EQ(order,
            (std::vector<std::string>{"input", "load", "start", "update", "tasks", "tweens", "late", "render", "end"}));
}

TEST_F(SceneTest, AFailingComponentDoesNotStopTheFrame) {
  // The capture has to exist before the step in which the error is logged.
  ConsoleCapture console;
  GameObject::Create("t")->AddComponent<Thrower>();
  auto* c = GameObject::Create("c")->AddComponent<Counter>();
  app.Step();
  EXPECT_EQ(c->updates, 1);
  // Going on with the frame is not enough: the exception's own text must also reach the console as
  // an error.
  EXPECT_TRUE(console.Contains(LogType::Error, "update failed"));
}

TEST_F(SceneTest, DestroyFromUpdateAndCascadingDestroys) {
  int destroyed = 0;
  auto* parent = GameObject::Create("parent");
  auto* a = parent->AddComponent<Counter>();
  a->destroyCount = &destroyed;
  auto* child = GameObject::Create("child", parent->transform());
  child->AddComponent<Counter>()->destroyCount = &destroyed;
  // Asks later whether the child is alive without following a raw pointer to freed memory.
  WeakRef<GameObject> childRef(child);
  app.Step();
  // Destruction has to wait for the next step. If this call freed the hierarchy at once, child
  // would already dangle when it is passed to the second call.
  GameObject::Destroy(parent);
  GameObject::Destroy(child);  // freed with its parent; must not be touched twice
  app.Step();
  // One OnDestroy for the parent's counter and one for the child's. Destroying the child a second
  // time would raise the count above 2.
  EXPECT_EQ(destroyed, 2);
  EXPECT_FALSE(childRef.alive());
}

TEST_F(SceneTest, DelayedDestroyWaitsForScaledTime) {
  auto* go = GameObject::Create("x");
  WeakRef<GameObject> ref(go);
  GameObject::Destroy(go, 0.5f);
  // At about 0.4 of the 0.5 seconds the object must still be there; the next call brings the total
  // to about 0.6, past the deadline.
  app.StepFor(0.4);
  EXPECT_TRUE(ref.alive());
  app.StepFor(0.2);
  EXPECT_FALSE(ref.alive());
}

TEST_F(SceneTest, SingleLoadReplacesScenesButKeepsObjectsAcrossLoads) {
  int destroyed = 0;
  // The builder runs when the scene is loaded, not when it is registered. It captures destroyed by
  // reference, so that variable must outlive the load.
  SceneManager::Register("First", 0, [&](Scene&) {
    GameObject::Create("plain")->AddComponent<Counter>()->destroyCount = &destroyed;
    auto* kept = GameObject::Create("kept");
    kept->AddComponent<Marker>();
    GameObject::DontDestroyOnLoad(kept);
  });
  SceneManager::Register("Second", 1, [](Scene&) { GameObject::Create("second")->AddComponent<Pinger>(); });
  std::vector<std::string> loaded;
  std::vector<Subscription> listeners;
  listeners.push_back(SceneManager::sceneLoaded().Add([&](Scene& s, LoadSceneMode) { loaded.push_back(s.name()); }));

  // No scene is asked for by name; starting the application picks the one registered with build
  // index 0.
  app.Start();  // build index 0
  app.Step();
  ASSERT_NE(SceneManager::GetActiveScene(), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "First");

  auto op = SceneManager::LoadSceneAsync("Second");
  // The request is only queued here. The swap and the completion callback happen inside the next
  // Step.
  EXPECT_FALSE(op->isDone());
  bool completed = false;
  op->OnCompleted([&] { completed = true; });
  app.Step();
  EXPECT_TRUE(completed);
  EXPECT_EQ(op->scene()->name(), "Second");
  // Replacing First destroys "plain" but not "kept", which was moved to the scene for objects that
  // survive loads. That scene is left out of sceneCount, which is therefore 1.
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Second");
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_NE(SceneManager::DontDestroyOnLoadScene().FindObjectOfType<Marker>(), nullptr);
  EXPECT_EQ(loaded, (std::vector<std::string>{"First", "Second"}));
}

TEST_F(SceneTest, AdditiveLoadKeepsTheActiveScene) {
  SceneManager::Register("Base", 0, [](Scene&) { GameObject::Create("base"); });
  SceneManager::Register("Extra", 1, [](Scene&) { GameObject::Create("extra"); });
  SceneManager::LoadScene("Base");
  app.Step();
  SceneManager::LoadScene("Extra", LoadSceneMode::Additive);
  app.Step();
  EXPECT_EQ(SceneManager::sceneCount(), 2);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Base");
  EXPECT_TRUE(SceneManager::SetActiveScene(SceneManager::GetSceneByName("Extra")));
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Extra");
  // The active scene itself is unloaded here, so the manager must fall back to the one that
  // remains, Base.
  SceneManager::UnloadSceneAsync(SceneManager::GetSceneByName("Extra"));
  app.Step();
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Base");
}

TEST_F(SceneTest, UnknownSceneIsReportedAndCompletesEmpty) {
  ConsoleCapture console;
  auto op = SceneManager::LoadSceneAsync("Missing");
  app.Step();
  // A failed load still completes, with a null scene, so code waiting on the operation does not
  // wait for ever. Callers have to check the scene before using it.
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(op->scene(), nullptr);
  EXPECT_TRUE(console.Contains(LogType::Error, "Missing"));
}

TEST_F(SceneTest, BeforeFirstSceneHooksRunOnceAtStart) {
  int runs = 0;
  // Starts as true, so the final check passes only if the hook ran and found no such scene yet.
  bool sceneExistedAtHook = true;
  SceneManager::Register("Zero", 0, [](Scene&) {});
  Application::AddBeforeFirstSceneLoad([&] {
    ++runs;
    sceneExistedAtHook = SceneManager::GetSceneByName("Zero") != nullptr;
  });
  app.Start();
  // The extra frame shows that the hook does not run again after Start.
  app.Step();
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(sceneExistedAtHook);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Zero");
}

namespace {
struct AppEvents : MonoBehaviour {
  std::vector<std::string> seen;
  void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
  void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
  void OnApplicationQuit() override { seen.push_back("quit"); }
};
}  // namespace

TEST_F(SceneTest, ApplicationEventsReachActiveComponentsOnly) {
  auto* on = GameObject::Create("on")->AddComponent<AppEvents>();
  auto* offObject = GameObject::Create("off");
  auto* off = offObject->AddComponent<AppEvents>();
  offObject->SetActive(false);
  app.NotifyFocus(false);
  app.NotifyPause(true);
  app.NotifyQuit();
  // The second notice adds nothing: the component sees "quit" once.
  app.NotifyQuit();
  EXPECT_EQ(on->seen, (std::vector<std::string>{"blur", "pause", "quit"}));
  EXPECT_TRUE(off->seen.empty());
  EXPECT_TRUE(app.isQuitting());
}

namespace {
struct SpawnsOnEnable : MonoBehaviour {
  // Created without a parent, so it becomes a root object of whichever scene receives it.
  void OnEnable() override { GameObject::Create("spawned"); }
};
}  // namespace

TEST_F(SceneTest, ObjectsMadeWhileASceneAwakesBelongToThatScene) {
  SceneManager::Register("Old", 0, [](Scene&) { GameObject::Create("old"); });
  SceneManager::Register("New", 1, [](Scene&) { GameObject::Create("spawner")->AddComponent<SpawnsOnEnable>(); });
  SceneManager::LoadScene("Old");
  app.Step();
  SceneManager::LoadScene("New");
  app.Step();
  Scene* loaded = SceneManager::GetSceneByName("New");
  ASSERT_NE(loaded, nullptr);
  // The two roots are "spawner" and the object its OnEnable made. If that object had gone to the
  // scene being replaced, only one would be left here.
  EXPECT_EQ(loaded->rootCount(), 2u);
  EXPECT_EQ(SceneManager::GetSceneByName("Untitled"), nullptr);
  EXPECT_EQ(SceneManager::sceneCount(), 1);
}
