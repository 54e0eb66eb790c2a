// The dependency container: binding kinds, resolution order, injection methods.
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
using engine::di::Container;

namespace {
// Shared log of the types below: constructors add "new X", injection methods add "inject X". SetUp
// empties it, otherwise entries of an earlier test would break the comparison.
std::vector<std::string> g_order;

struct Clock2 {
  Clock2() { g_order.push_back("new Clock2"); }
};
struct Loader {
  Clock2* clock = nullptr;
  Loader() { g_order.push_back("new Loader"); }
  void Construct(Clock2* c) {
    clock = c;
    g_order.push_back("inject Loader");
  }
};
// Takes its Loader by reference where Loader takes a pointer, so both parameter forms are covered.
struct Curtain {
  Loader* loader = nullptr;
  Curtain() { g_order.push_back("new Curtain"); }
  void Construct(Loader& l) {
    loader = &l;
    g_order.push_back("inject Curtain");
  }
};

struct IProvider {
  virtual ~IProvider() = default;
  virtual int Value() const = 0;
};
struct Provider : IProvider {
  int Value() const override { return 42; }
};

struct Group {
  int id = 3;
};
// Has no default constructor; the InjectConstructor alias tells the container which arguments to
// resolve and pass.
struct Evaluator {
  using InjectConstructor = di::Args<Group*>;
  explicit Evaluator(Group* g) : group(g) {}
  Group* group;
};

struct Base {
  std::vector<std::string> calls;
  void Construct(Group* g) {
    (void)g;
    calls.push_back("base");
  }
};
// Construct here hides the one of Base, so a plain call would reach just this one. The InjectBase
// alias leads the container to Base, whose method runs first.
struct Derived : Base {
  using InjectBase = Base;
  void Construct(Provider* p) {
    (void)p;
    calls.push_back("derived");
  }
};
struct MoreDerived : Derived {};  // inherits both, adds nothing

struct Finder : MonoBehaviour {
  IProvider* provider = nullptr;
  // Named Initialize, not Construct: the container takes this name as an injection method too.
  void Initialize(IProvider* p) { provider = p; }
};
struct ProviderUser : MonoBehaviour {
  Provider* provider = nullptr;
  void Construct(Provider* p) { provider = p; }
};

class ContainerTest : public SteppedAppTest {
 protected:
  void SetUp() override { g_order.clear(); }
};
}  // namespace

TEST_F(ContainerTest, NonLazySinglesAreAllCreatedThenInjectedInBindingOrder) {
  Container c;
  c.Bind<Curtain>().AsSingle().NonLazy();
  c.Bind<Loader>().AsSingle().NonLazy();
  c.Bind<Clock2>().AsSingle();  // lazy: made when first needed
  c.ResolveRoots();
  // ResolveRoots makes both non-lazy singles before it injects either. Curtain then finds its
  // Loader ready, while Loader needs Clock2, which is made at that moment, just before "inject
  // Loader". Clock2 has no injection method, so it adds no inject entry.
  EXPECT_EQ(g_order,
            (std::vector<std::string>{"new Curtain", "new Loader", "inject Curtain", "new Clock2", "inject Loader"}));
  EXPECT_EQ(c.Resolve<Curtain>()->loader, c.Resolve<Loader>());
  EXPECT_EQ(c.Resolve<Loader>()->clock, c.Resolve<Clock2>());
}

TEST_F(ContainerTest, InterfaceBindingSharesTheSingleOfItsConcreteType) {
  Container c;
  c.Bind<IProvider>().To<Provider>().AsSingle();
  c.Bind<Provider>().AsSingle();
  EXPECT_EQ(c.Resolve<IProvider>()->Value(), 42);
  // The cast gives both sides the same pointer type; equal addresses mean that one Provider serves
  // both bindings.
  EXPECT_EQ(static_cast<IProvider*>(c.Resolve<Provider>()), c.Resolve<IProvider>());
}

TEST_F(ContainerTest, TransientIsBuiltThroughItsConstructorForEachConsumer) {
  Container c;
  Group group;
  c.Bind<Group>().FromInstance(&group).AsSingle();
  c.Bind<Evaluator>().AsTransient();
  Evaluator* a = c.Resolve<Evaluator>();
  Evaluator* b = c.Resolve<Evaluator>();
  EXPECT_NE(a, b);
  EXPECT_EQ(a->group, &group);
}

TEST_F(ContainerTest, BaseInjectionMethodsRunFirst) {
  Container c;
  Group g;
  Provider p;
  c.Bind<Group>().FromInstance(&g);
  c.Bind<Provider>().FromInstance(&p);
  MoreDerived obj;
  c.Inject(&obj);
  // MoreDerived inherits Derived's Construct and its InjectBase alias, so two entries show that
  // neither method ran a second time for the extra level.
  EXPECT_EQ(obj.calls, (std::vector<std::string>{"base", "derived"}));
}

TEST_F(ContainerTest, ChildContainerAsksItsParentAndMissingTypesFail) {
  Container parent;
  parent.Bind<Provider>().AsSingle();
  Container child(&parent);
  EXPECT_NE(child.Resolve<Provider>(), nullptr);
  EXPECT_EQ(child.TryResolve<Group>(), nullptr);
  try {
    // TryResolve answers a missing type with null, Resolve throws; the message must name the type
    // and the one who asked.
    child.Resolve<Group>("Requester");
    FAIL() << "expected ResolveError";
  } catch (const di::ResolveError& e) {
    EXPECT_NE(std::string(e.what()).find("Group"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("Requester"), std::string::npos);
  }
}

// Lookups are remembered per container: a binding added later, here or in a
// parent, must still be found, and the nearest one wins.
TEST_F(ContainerTest, BindingsAddedAfterALookupAreFound) {
  Container parent;
  Container child(&parent);
  // These failed lookups must come before the bindings: they leave a miss that may be remembered
  // in the child, and the parent's later binding has to overrule it.
  EXPECT_EQ(child.TryResolve<Group>(), nullptr);
  EXPECT_FALSE(child.HasBinding(typeid(Group)));
  Group outer;
  outer.id = 1;
  parent.Bind<Group>().FromInstance(&outer);
  EXPECT_EQ(child.TryResolve<Group>(), &outer);
  EXPECT_EQ(child.Resolve<Group>(), &outer);
  Group inner;
  inner.id = 2;
  child.Bind<Group>().FromInstance(&inner);
  EXPECT_EQ(child.Resolve<Group>(), &inner);
  EXPECT_EQ(parent.Resolve<Group>(), &outer);
  // A single handed out before and after its state was remembered is one object.
  child.Bind<IProvider>().To<Provider>().AsSingle();
  IProvider* first = child.Resolve<IProvider>();
  // An unrelated binding may make the container forget its lookups, but not the Provider it has
  // already made.
  child.Bind<Clock2>().AsSingle();
  EXPECT_EQ(child.Resolve<IProvider>(), first);
}

// Injection remembers each container's settled answers: a binding added
// later (here or in a parent) and a container made anew must still be seen.
TEST_F(ContainerTest, InjectedParametersFollowLaterBindingsAndNewContainers) {
  struct GroupUser {
    Group* group = nullptr;
    void Construct(Group* g) { group = g; }
  };
  // A new GroupUser per call, so the pointer returned comes from this injection and not from an
  // earlier one.
  auto injected = [](Container& c) {
    GroupUser u;
    c.Inject(&u);
    return u.group;
  };
  Group outer, inner, again;
  Container parent;
  parent.Bind<Group>().FromInstance(&outer);
  {
    Container child(&parent);
    EXPECT_EQ(injected(child), &outer);
    // The repeated call can be served from the remembered answer, which the next binding must
    // replace.
    EXPECT_EQ(injected(child), &outer);
    child.Bind<Group>().FromInstance(&inner);
    EXPECT_EQ(injected(child), &inner);
    EXPECT_EQ(injected(parent), &outer);
  }
  // Possibly at the same address as the one gone.
  auto fresh = std::make_unique<Container>(&parent);
  EXPECT_EQ(injected(*fresh), &outer);
  fresh.reset();
  Container other(&parent);
  // If answers were remembered by address alone and other sat where fresh had been, &outer would
  // come back here instead of &again.
  other.Bind<Group>().FromInstance(&again);
  EXPECT_EQ(injected(other), &again);
  // A single is settled only once injected; before, each lookup asks again.
  Container singles;
  singles.Bind<Provider>().AsSingle();
  struct PlainProviderUser {
    Provider* provider = nullptr;
    void Construct(Provider* p) { provider = p; }
  };
  PlainProviderUser a, b;
  singles.Inject(&a);
  singles.Inject(&b);
  EXPECT_NE(a.provider, nullptr);
  EXPECT_EQ(a.provider, b.provider);
}

TEST_F(ContainerTest, HierarchyBindingFindsInactiveComponentsOfTheScene) {
  SceneManager::Register("S", 0, [](Scene& scene) {
    auto* holder = GameObject::Create("holder");
    holder->AddComponent<Finder>();
    holder->SetActive(false);
    scene.AddInstaller([](Container& c) {
      c.Bind<Finder>().FromComponentInHierarchy().AsSingle().NonLazy();
      // Bound after the Finder that needs it: injection comes once the installer has run, so the
      // order within it doesn't matter here.
      c.Bind<IProvider>().To<Provider>().AsSingle();
    });
  });
  SceneManager::LoadScene("S");
  app.Step();
  Container* c = SceneManager::GetActiveScene()->container();
  ASSERT_NE(c, nullptr);
  Finder* f = c->Resolve<Finder>();
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(f->awoken());  // still inactive, but injected
  ASSERT_NE(f->provider, nullptr);
  EXPECT_EQ(f->provider->Value(), 42);
}

TEST_F(ContainerTest, ProjectBindingsOutliveTheSceneThatInstalledThem) {
  SceneManager::Register("Loading", 0, [](Scene& scene) {
    scene.AddProjectInstaller([](Container& c) { c.Bind<Provider>().AsSingle().NonLazy(); });
  });
  // Next installs nothing itself, so its ProviderUser has to get the Provider from the project
  // container, which outlives Loading.
  SceneManager::Register("Next", 1, [](Scene&) { GameObject::Create("user")->AddComponent<ProviderUser>(); });
  SceneManager::LoadScene("Loading");
  app.Step();
  Provider* p = app.projectContainer().Resolve<Provider>();
  SceneManager::LoadScene("Next");
  app.Step();
  auto* user = SceneManager::GetActiveScene()->FindObjectOfType<ProviderUser>();
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(user->provider, p);
}

TEST_F(ContainerTest, InstantiatedTemplatesAreInjectedBeforeAwake) {
  struct Probe : MonoBehaviour {
    Provider* p = nullptr;
    bool sawItInAwake = false;
    void Construct(Provider* provider) { p = provider; }
    // Records the state at the moment of Awake; checking p after the fact couldn't tell injection
    // before Awake from injection after it.
    void Awake() override { sawItInAwake = p != nullptr; }
  };
  Container c;
  c.Bind<Provider>().AsSingle();
  GameObject* go = c.InstantiatePrefab(
      [](Transform* parent) {
        auto* root = GameObject::Create("tpl", parent);
        GameObject::Create("inner", root->transform())->AddComponent<Probe>();
        return root;
      },
      nullptr);
  auto* probe = go->GetComponentInChildren<Probe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_TRUE(probe->sawItInAwake);
}

// What a template frees while it is built (or while its parts awake) is not
// awoken or touched afterwards; the rest awake in order.
TEST_F(ContainerTest, ATemplatesPartsFreedBeforeTheyAwakeAreLeftOut) {
  // Static because the member functions of a local struct can't use the enclosing function's
  // automatic variables. It points at seen, so it is set back to null before seen goes.
  static std::vector<std::string>* log = nullptr;
  struct Part : MonoBehaviour {
    std::string name;
    GameObject* freeOnAwake = nullptr;
    void Awake() override {
      log->push_back(name);
      if (freeOnAwake) GameObject::DestroyImmediate(freeOnAwake);
    }
  };
  std::vector<std::string> seen;
  log = &seen;
  Container c;
  // first and last sit on the root, dropped and late on children of their own. dropped is gone
  // before the builder returns and late goes during first's Awake, so two of the four parts awake,
  // and the root ends with no children.
  GameObject* go = c.InstantiatePrefab(
      [](Transform* parent) {
        auto* root = GameObject::Create("tpl", parent);
        auto* first = root->AddComponent<Part>();
        first->name = "first";
        auto* dropped = GameObject::Create("dropped", root->transform());
        dropped->AddComponent<Part>()->name = "dropped";
        GameObject::DestroyImmediate(dropped);  // freed by the builder itself
        auto* late = GameObject::Create("late", root->transform());
        late->AddComponent<Part>()->name = "late";
        first->freeOnAwake = late;  // freed by an earlier part's Awake
        root->AddComponent<Part>()->name = "last";
        return root;
      },
      nullptr);
  log = nullptr;
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "last"}));
  EXPECT_EQ(go->transform()->childCount(), 0u);
}
