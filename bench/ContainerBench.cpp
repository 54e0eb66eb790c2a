// Building a container with 18 single bindings and injecting 1,000 scene
// components into it: what a mid-sized scene load pays for injection.
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"

namespace {

constexpr int kServices = 18;
constexpr int kComponents = 1000;

// Plain services; from the seventh on, each takes two earlier ones.
template <int I>
struct Service {
  int id = I;
};

// clang-format off
template <int I>
  requires(I >= 6)
struct Service<I> {
  // clang-format on
  Service<I - 6>* first = nullptr;
  Service<I - 5>* second = nullptr;
  void Construct(Service<I - 6>* a, Service<I - 5>* b) {
    first = a;
    second = b;
  }
};

class Consumer : public engine::MonoBehaviour {
 public:
  void Construct(Service<0>* a, Service<kServices - 1>* b) {
    first_ = a;
    last_ = b;
  }

 private:
  Service<0>* first_ = nullptr;
  Service<kServices - 1>* last_ = nullptr;
};

template <int... I>
void BindServices(engine::di::Container& c, std::integer_sequence<int, I...>) {
  (c.Bind<Service<I>>().FromNew().AsSingle().NonLazy(), ...);
}

void BM_ContainerBuildAndInject(benchmark::State& state) {
  engine::ManualClock clock;
  engine::Application app(engine::ApplicationSettings{&clock});
  std::vector<engine::GameObject*> objects;
  objects.reserve(kComponents);
  for (auto _ : state) {
    auto container = std::make_unique<engine::di::Container>(&app.projectContainer());
    BindServices(*container, std::make_integer_sequence<int, kServices>{});
    container->ResolveRoots();
    {
      engine::ConstructionScope scope;
      for (int i = 0; i < kComponents; ++i) {
        engine::GameObject* go = engine::GameObject::Create("consumer");
        go->AddComponent<Consumer>();
        objects.push_back(go);
      }
      scope.Release(container.get());
    }

    state.PauseTiming();
    // The components point into the container: they go first.
    for (engine::GameObject* go : objects) engine::GameObject::DestroyImmediate(go);
    objects.clear();
    container.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ContainerBuildAndInject)->Unit(benchmark::kMicrosecond);

}  // namespace
