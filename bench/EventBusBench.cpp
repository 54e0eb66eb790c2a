// One publish on the process-wide event bus to 10 subscribed handlers.
#include <benchmark/benchmark.h>

#include <vector>

#include "game/core/events/EventBus.h"
#include "game/core/events/EventBusProvider.h"
#include "game/core/events/IEventHandler.h"

// Outside an anonymous namespace, like the frame benchmark's classes, so that
// each Handle stays a real virtual call.
namespace stockade_bench {

struct BenchEvent : Events::ValueEvent {
  int value = 1;
};

class SummingHandler : public Events::IEventHandler<BenchEvent> {
 public:
  void Handle(BenchEvent e) override { sum_ += e.value; }
  long sum() const { return sum_; }

 private:
  long sum_ = 0;
};

}  // namespace stockade_bench

namespace {

using stockade_bench::BenchEvent;
using stockade_bench::SummingHandler;

void BM_EventBusPublish(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Events::EventBus& bus = Events::EventBusProvider::Instance();
  std::vector<SummingHandler> handlers(static_cast<size_t>(count));
  for (auto& h : handlers) bus.Subscribe<BenchEvent>(&h);
  const BenchEvent event;
  for (auto _ : state) {
    bus.Publish(event);
    benchmark::ClobberMemory();
  }
  // The bus outlives the handlers.
  for (auto& h : handlers) bus.UnSubscribe<BenchEvent>(&h);
  if (handlers.front().sum() != static_cast<long>(state.iterations()))
    state.SkipWithError("a handler missed a publish");
  state.counters["per_handler_call"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EventBusPublish)->Arg(10);

}  // namespace
