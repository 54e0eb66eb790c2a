// One battle frame of navigation: 200 agents on a 74 x 74 surface round two
// 6 x 6 halls, each re-aimed every frame (half at the far hall's centre,
// inside its obstacle, half at an agent of the other side, a moving point),
// then the frame stepped. An agent that gets there is warped back to its
// start, so the frames keep walking and searching as in a battle.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"

namespace {

using engine::Vector3;

void BM_NavReAim200(benchmark::State& state) {
  engine::ManualClock clock;
  engine::Application app(engine::ApplicationSettings{&clock});
  engine::GameObject::Create("ground")->AddComponent<engine::NavMeshSurface>()->area = {0, 0, 74, 74};
  const Vector3 halls[2] = {{37, 0, 18}, {37, 0, 56}};
  for (Vector3 at : halls) {
    engine::GameObject* go = engine::GameObject::Create("hall");
    go->transform()->setPosition(at);
    go->AddComponent<engine::NavMeshObstacle>()->size = {6, 1, 6};
  }
  constexpr int kAgents = 200;
  std::vector<engine::NavMeshAgent*> agents;
  std::vector<Vector3> starts;
  for (int i = 0; i < kAgents; ++i) {
    const int side = i % 2;
    const float x = 2.0f + 0.7f * static_cast<float>(i / 2);
    starts.push_back({x, 0, side ? 70.0f - static_cast<float>(i % 5) : 4.0f + static_cast<float>(i % 5)});
    engine::GameObject* go = engine::GameObject::Create("soldier");
    go->transform()->setPosition(starts.back());
    engine::NavMeshAgent* a = go->AddComponent<engine::NavMeshAgent>();
    a->updateRotation = false;
    a->stoppingDistance = 0.75f + 0.5f + (i % 4 < 2 ? 2.5f : 0.0f);
    agents.push_back(a);
  }
  auto target = [&](int i) {
    if (i % 4 < 2) return halls[1 - i % 2];
    return agents[static_cast<size_t>((i + 1) % kAgents)]->transform()->position();
  };
  auto frame = [&] {
    for (int i = 0; i < kAgents; ++i) {
      engine::NavMeshAgent* a = agents[static_cast<size_t>(i)];
      if (!a->pathPending() && a->hasPath() && a->remainingDistance() <= a->stoppingDistance)
        a->Warp(starts[static_cast<size_t>(i)]);
      a->SetDestination(target(i));
    }
    app.Step();
  };
  for (int i = 0; i < 30; ++i) frame();  // paths searched, agents under way
  for (auto _ : state) frame();
}
BENCHMARK(BM_NavReAim200);

}  // namespace
