// Cost of one frame over many components whose Update() is empty but
// overridden, beside a bare loop of virtual calls over the same objects: the
// difference is what the engine's update list adds per component.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"

// Outside an anonymous namespace on purpose: the compiler must not see the
// whole class tree, or it would turn the bare loop's calls into direct ones.
namespace stockade_bench {

class Tickable : public engine::MonoBehaviour {
 public:
  virtual void Tick() = 0;
};

class EmptyUpdate : public Tickable {
 public:
  void Tick() override {}

 protected:
  void Update() override {}
};

}  // namespace stockade_bench

namespace {

using stockade_bench::EmptyUpdate;
using stockade_bench::Tickable;

std::vector<Tickable*> Populate(int count) {
  std::vector<Tickable*> out;
  out.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) out.push_back(engine::GameObject::Create("bench")->AddComponent<EmptyUpdate>());
  return out;
}

void PerItemCounter(benchmark::State& state, const char* name, int perIteration) {
  state.counters[name] = benchmark::Counter(static_cast<double>(state.iterations()) * perIteration,
                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FrameEmptyUpdate(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::ManualClock clock;
  engine::Application app(engine::ApplicationSettings{&clock});
  Populate(count);
  app.Step();  // runs every Start(), so the timed frames only update
  for (auto _ : state) app.Step();
  PerItemCounter(state, "per_component", count);
}
BENCHMARK(BM_FrameEmptyUpdate)->Arg(10000);

void BM_BareVirtualLoop(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::ManualClock clock;
  engine::Application app(engine::ApplicationSettings{&clock});
  std::vector<Tickable*> objects = Populate(count);
  for (auto _ : state) {
    for (Tickable* t : objects) t->Tick();
    benchmark::ClobberMemory();
  }
  PerItemCounter(state, "per_object", count);
}
BENCHMARK(BM_BareVirtualLoop)->Arg(10000);

}  // namespace
