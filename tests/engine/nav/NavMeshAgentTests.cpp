#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshRegistry.h"
#include "engine/nav/NavMeshSurface.h"
#include "tests/support/VectorNear.h"
#include "tests/support/SteppedAppTest.h"

using namespace engine;

namespace {

// Whether (x, z) lies strictly inside an obstacle's footprint.
bool Inside(const NavMeshObstacle* o, Vector3 p) {
  Bounds b = o->worldBounds();
  return p.x > b.min().x && p.x < b.max().x && p.z > b.min().z && p.z < b.max().z;
}

// A 40 x 40 surface of half-unit cells from the origin.
class NavAgentTest : public SteppedAppTest {
 protected:
  void SetUp() override {
    surface = GameObject::Create("ground")->AddComponent<NavMeshSurface>();
    surface->area = {0, 0, 40, 40};
  }
  NavMeshAgent* Agent(Vector3 pos) {
    GameObject* go = GameObject::Create("agent");
    go->transform()->setPosition(pos);
    return go->AddComponent<NavMeshAgent>();
  }
  NavMeshObstacle* Obstacle(Vector3 pos, Vector3 size) {
    GameObject* go = GameObject::Create("obstacle");
    go->transform()->setPosition(pos);
    auto* o = go->AddComponent<NavMeshObstacle>();
    o->size = size;
    return o;
  }
  // The game's arrival test.
  static bool Arrived(const NavMeshAgent* a) {
    return !a->pathPending() && a->remainingDistance() <= a->stoppingDistance;
  }
  // Steps until the agent has arrived; the positions after each frame.
  std::vector<Vector3> Walk(NavMeshAgent* a, float maxSeconds = 30) {
    std::vector<Vector3> trail;
    for (int frame = 0; frame < maxSeconds * 60; ++frame) {
      app.Step();
      trail.push_back(a->transform()->position());
      if (Arrived(a)) break;
    }
    return trail;
  }
  static float Travelled(Vector3 from, const std::vector<Vector3>& trail) {
    float total = 0;
    for (Vector3 p : trail) {
      total += Vector3::Distance(from, p);
      from = p;
    }
    return total;
  }
  NavMeshSurface* surface = nullptr;
};

}  // namespace

TEST_F(NavAgentTest, WalksStraightInTheOpenAndArrives) {
  NavMeshAgent* a = Agent({5, 0, 5});
  EXPECT_TRUE(a->isOnNavMesh());
  ASSERT_TRUE(a->SetDestination({15, 0, 5}));
  // The path is searched in the next frame.
  EXPECT_TRUE(a->pathPending());
  EXPECT_EQ(a->remainingDistance(), std::numeric_limits<float>::infinity());
  EXPECT_FALSE(Arrived(a));
  EXPECT_TRUE(Near(a->destination(), {15, 0, 5}));

  app.Step();
  EXPECT_FALSE(a->pathPending());
  EXPECT_TRUE(a->hasPath());
  EXPECT_TRUE(Near(a->steeringTarget(), {15, 0, 5}));
  EXPECT_TRUE(Near(a->velocity(), {3.5f, 0, 0}));
  EXPECT_NEAR(a->remainingDistance(), 10 - 3.5f / 60, 1e-3f);

  float last = a->remainingDistance();
  int frames = 1;
  while (!Arrived(a) && frames < 1000) {
    app.Step();
    ++frames;
    EXPECT_LT(a->remainingDistance(), last);
    last = a->remainingDistance();
    EXPECT_FLOAT_EQ(a->transform()->position().z, 5.0f);
  }
  EXPECT_EQ(frames, static_cast<int>(std::ceil(10 / (3.5f / 60))));
  EXPECT_TRUE(Near(a->transform()->position(), {15, 0, 5}));
  EXPECT_EQ(a->remainingDistance(), 0.0f);
  EXPECT_TRUE(Near(a->velocity(), {}));
  // It turned to face its walk (+x).
  EXPECT_TRUE(Near(a->transform()->forward(), {1, 0, 0}));
  app.StepFrames(10);
  EXPECT_TRUE(Near(a->transform()->position(), {15, 0, 5}));
}

TEST_F(NavAgentTest, ObstaclesCountFromTheNextBuild) {
  surface->BuildNavMesh();
  NavMeshObstacle* wall = Obstacle({10, 0, 5}, {2, 1, 6});
  NavMeshAgent* a = Agent({5, 0, 5});

  // Built before the obstacle: straight through it.
  ASSERT_TRUE(a->SetDestination({15, 0, 5}));
  std::vector<Vector3> trail = Walk(a);
  EXPECT_TRUE(Near(trail.back(), {15, 0, 5}));
  bool crossed = false;
  for (Vector3 p : trail) crossed = crossed || Inside(wall, p);
  EXPECT_TRUE(crossed);

  // Rebuilt: round it, a little further than the straight line.
  surface->BuildNavMesh();
  a->Warp({5, 0, 5});
  ASSERT_TRUE(a->SetDestination({15, 0, 5}));
  trail = Walk(a);
  EXPECT_TRUE(Near(trail.back(), {15, 0, 5}));
  for (Vector3 p : trail) EXPECT_FALSE(Inside(wall, p)) << p;
  float length = Travelled({5, 0, 5}, trail);
  EXPECT_GT(length, 12.0f);
  EXPECT_LT(length, 13.0f);  // round the end of the wall, not a staircase
}

TEST_F(NavAgentTest, ARebuildReroutesAgentsOnTheWay) {
  NavMeshAgent* a = Agent({5, 0, 5});
  ASSERT_TRUE(a->SetDestination({25, 0, 5}));
  app.StepFor(0.5);
  NavMeshObstacle* hall = Obstacle({15, 0, 5}, {6, 1, 6});
  surface->BuildNavMesh();
  std::vector<Vector3> trail = Walk(a);
  EXPECT_TRUE(Near(trail.back(), {25, 0, 5}));
  for (Vector3 p : trail) EXPECT_FALSE(Inside(hall, p)) << p;
}

TEST_F(NavAgentTest, StopsWithinStoppingDistanceAndHoldsWhenStopped) {
  NavMeshAgent* a = Agent({5, 0, 5});
  a->stoppingDistance = 2;
  ASSERT_TRUE(a->SetDestination({15, 0, 5}));
  Walk(a);
  ASSERT_TRUE(Arrived(a));
  EXPECT_NEAR(a->transform()->position().x, 13, 1e-3f);
  EXPECT_TRUE(a->hasPath());
  EXPECT_TRUE(Near(a->velocity(), {}));
  app.StepFrames(10);
  EXPECT_NEAR(a->transform()->position().x, 13, 1e-3f);
  // A smaller stopping distance lets it walk on.
  a->stoppingDistance = 0.5f;
  Walk(a);
  EXPECT_NEAR(a->transform()->position().x, 14.5f, 1e-3f);

  NavMeshAgent* b = Agent({5, 0, 10});
  ASSERT_TRUE(b->SetDestination({15, 0, 10}));
  app.StepFrames(30);
  Vector3 held = b->transform()->position();
  float left = b->remainingDistance();
  b->isStopped = true;
  app.StepFrames(30);
  EXPECT_TRUE(Near(b->transform()->position(), held));
  EXPECT_TRUE(Near(b->velocity(), {}));
  EXPECT_TRUE(b->hasPath());
  EXPECT_FLOAT_EQ(b->remainingDistance(), left);
  b->isStopped = false;
  Walk(b);
  EXPECT_TRUE(Near(b->transform()->position(), {15, 0, 10}));
}

TEST_F(NavAgentTest, DestinationsAndStartsOffTheWalkableGround) {
  NavMeshObstacle* hall = Obstacle({20, 0, 20}, {4, 1, 4});
  surface->BuildNavMesh();

  // Into the hall: to the nearest walkable point, on its edge.
  NavMeshAgent* a = Agent({10, 0, 20});
  ASSERT_TRUE(a->SetDestination({19, 0, 20.2f}));
  std::vector<Vector3> trail = Walk(a);
  ASSERT_TRUE(Arrived(a));
  Vector3 end = trail.back();
  EXPECT_FALSE(Inside(hall, end));
  EXPECT_NEAR(end.x, 18, 1e-2f);  // 1 from the left face, 2 or more from the others
  EXPECT_NEAR(end.z, 20.2f, 1e-2f);
  EXPECT_TRUE(Near(a->destination(), end));

  // Past the edge of the surface: to its edge.
  ASSERT_TRUE(a->SetDestination({60, 0, 21}));
  trail = Walk(a);
  EXPECT_NEAR(trail.back().x, 40, 1e-2f);
  EXPECT_NEAR(trail.back().z, 21, 1e-2f);

  // Standing inside the hall: stepped out when the path is searched.
  NavMeshAgent* b = Agent({21, 0, 20});
  ASSERT_TRUE(b->SetDestination({30, 0, 20}));
  app.Step();
  EXPECT_FALSE(Inside(hall, b->transform()->position()));
  EXPECT_NEAR(b->transform()->position().x, 22, 0.1f);
  trail = Walk(b);
  EXPECT_TRUE(Near(trail.back(), {30, 0, 20}));
}

TEST_F(NavAgentTest, UnreachableOrOffTheSurfaceIsRefused) {
  // A closed pen round (30, 30).
  Obstacle({30, 0, 26}, {10, 1, 1});
  Obstacle({30, 0, 34}, {10, 1, 1});
  Obstacle({26, 0, 30}, {1, 1, 10});
  Obstacle({34, 0, 30}, {1, 1, 10});
  surface->BuildNavMesh();

  NavMeshAgent* a = Agent({5, 0, 5});
  ASSERT_TRUE(a->SetDestination({20, 0, 5}));
  app.StepFrames(20);
  Vector3 at = a->transform()->position();
  // Refused at once; the walk it had is dropped and it stays.
  EXPECT_FALSE(a->SetDestination({30, 0, 30}));
  EXPECT_FALSE(a->pathPending());
  EXPECT_FALSE(a->hasPath());
  EXPECT_EQ(a->remainingDistance(), 0.0f);
  app.StepFrames(20);
  EXPECT_TRUE(Near(a->transform()->position(), at));
  // Just as refused from inside the pen outward.
  EXPECT_FALSE(Agent({30, 0, 30})->SetDestination({5, 0, 5}));

  NavMeshAgent* away = Agent({50, 0, 50});
  EXPECT_FALSE(away->isOnNavMesh());
  EXPECT_FALSE(away->SetDestination({5, 0, 5}));
  NavMeshAgent* off = Agent({5, 0, 8});
  off->setEnabled(false);
  EXPECT_FALSE(off->SetDestination({10, 0, 8}));
}

TEST_F(NavAgentTest, TimeScaleZeroFreezesAgents) {
  NavMeshAgent* a = Agent({5, 0, 5});
  ASSERT_TRUE(a->SetDestination({15, 0, 5}));
  app.StepFrames(10);
  Vector3 at = a->transform()->position();
  Time::setTimeScale(0);
  app.StepFrames(60);
  EXPECT_TRUE(Near(a->transform()->position(), at));
  Time::setTimeScale(2);
  app.StepFrames(10);
  EXPECT_NEAR(a->transform()->position().x, at.x + 10 * 2 * 3.5f / 60, 1e-3f);
  Time::setTimeScale(1);
}

TEST_F(NavAgentTest, ReAimingEveryFrameFollowsAMovingTarget) {
  NavMeshAgent* a = Agent({5, 0, 5});
  a->updateRotation = false;
  Vector3 target{15, 0, 5};
  ASSERT_TRUE(a->SetDestination(target));
  app.Step();
  // Within the same cell the end simply moves: no new search is pending.
  target.z += 0.1f;
  ASSERT_TRUE(a->SetDestination(target));
  EXPECT_FALSE(a->pathPending());
  EXPECT_TRUE(Near(a->destination(), target));
  for (int frame = 0; frame < 600 && !Arrived(a); ++frame) {
    target.z += 0.01f;  // about a cell every 50 frames
    ASSERT_TRUE(a->SetDestination(target));
    app.Step();
  }
  ASSERT_TRUE(Arrived(a));
  EXPECT_TRUE(Near(a->transform()->position(), target, 0.02f));
  EXPECT_TRUE(Near(a->transform()->forward(), {0, 0, 1}));  // never turned
}

TEST_F(NavAgentTest, WarpAndPositionLeftToTheGame) {
  NavMeshAgent* a = Agent({5, 0, 5});
  ASSERT_TRUE(a->SetDestination({15, 0, 5}));
  app.StepFrames(5);
  EXPECT_TRUE(a->Warp({8, 0, 12}));
  EXPECT_FALSE(a->hasPath());
  EXPECT_TRUE(Near(a->transform()->position(), {8, 0, 12}));
  EXPECT_TRUE(Near(a->destination(), {8, 0, 12}));
  EXPECT_FALSE(a->Warp({-3, 0, 12}));
  EXPECT_FALSE(a->isOnNavMesh());

  a->Warp({5, 0, 5});
  a->updatePosition = false;
  ASSERT_TRUE(a->SetDestination({15, 0, 5}));
  Walk(a);
  EXPECT_TRUE(Near(a->nextPosition(), {15, 0, 5}));
  EXPECT_TRUE(Near(a->transform()->position(), {5, 0, 5}));
}

TEST_F(NavAgentTest, AgentsOutliveTheirSurface) {
  NavMeshAgent* a = Agent({5, 0, 5});
  ASSERT_TRUE(a->SetDestination({15, 0, 5}));
  app.StepFrames(5);
  GameObject::Destroy(surface->gameObject());
  app.StepFrames(2);
  EXPECT_FALSE(a->hasPath());
  EXPECT_FALSE(a->isOnNavMesh());
  Vector3 at = a->transform()->position();
  app.StepFrames(5);
  EXPECT_TRUE(Near(a->transform()->position(), at));
}

TEST_F(NavAgentTest, RestsInsideItsStoppingDistanceNeverAHairOutside) {
  NavMeshObstacle* wall = Obstacle({20, 0, 12}, {1, 1, 10});
  surface->BuildNavMesh();
  // A game compares its own straight distance with the stopping distance:
  // one resting a hair outside would never count as there.
  struct Case {
    Vector3 from, to;
    float stop, speed;
  };
  const Case cases[] = {
      {{5, 0, 30}, {5 + 3.1f + 5e-5f, 0, 30}, 3.1f, 3.5f},  // starts a hair outside
      {{3.3f, 0, 7.1f}, {9.7f, 0, 31.7f}, 3.1f, 3.5f},
      {{1.13f, 0, 33.9f}, {38.71f, 0, 1.37f}, 0.85f, 2.9f},
      {{2.0f, 0, 2.0f}, {11.0f, 0, 2.0f}, 1.25f, 4.7f},
      {{15, 0, 12.3f}, {25.1f, 0, 12.7f}, 0.5f, 3.5f},  // round the wall
      {{15, 0, 12.3f}, {25.1f, 0, 12.7f}, 0, 3.5f},
  };
  for (const Case& c : cases) {
    NavMeshAgent* a = Agent(c.from);
    a->stoppingDistance = c.stop;
    a->speed = c.speed;
    ASSERT_TRUE(a->SetDestination(c.to));
    std::vector<Vector3> trail = Walk(a);
    ASSERT_TRUE(Arrived(a)) << c.from << " -> " << c.to;
    Vector3 at = a->transform()->position();
    EXPECT_LE(Vector3::Distance(at, c.to), c.stop) << c.from << " -> " << c.to;
    EXPECT_FALSE(Inside(wall, at));
    if (Vector3::Distance(c.from, c.to) > c.stop + 0.01f) {
      EXPECT_GT(Vector3::Distance(at, c.to), c.stop - 0.01f) << "stopped short " << c.from;
    }
    // And it stays put.
    app.StepFrames(5);
    EXPECT_EQ(a->transform()->position(), at);
    GameObject::Destroy(a->gameObject());
  }

  // Below 0 counts as 0: the end of the path ends the walk.
  NavMeshAgent* a = Agent({15, 0, 30.3f});
  a->stoppingDistance = -1;
  ASSERT_TRUE(a->SetDestination({25.1f, 0, 30.7f}));
  app.StepFrames(240);
  EXPECT_TRUE(Near(a->transform()->position(), {25.1f, 0, 30.7f}));
  EXPECT_TRUE(Near(a->velocity(), {}));
  EXPECT_EQ(a->remainingDistance(), 0.0f);
}

TEST_F(NavAgentTest, ADestinationInsideAnObstacleEndsAtItsEdgeTowardTheAgent) {
  // A 6 x 6 hall: its centre is as far from all four faces.
  const Vector3 hall{20, 0, 20};
  NavMeshObstacle* o = Obstacle(hall, {6, 1, 6});
  surface->BuildNavMesh();
  struct Case {
    Vector3 from, edge;
  };
  const Case cases[] = {
      {{8, 0, 20}, {17, 0, 20}},  {{32, 0, 20}, {23, 0, 20}}, {{20, 0, 32}, {20, 0, 23}},
      {{20, 0, 8}, {20, 0, 17}},  {{9, 0, 12}, {17, 0, 20}},  // nearer the left face than the bottom
      {{31, 0, 33}, {20, 0, 23}},                             // nearer the top face than the right
  };
  for (const Case& c : cases) {
    NavMeshAgent* a = Agent(c.from);
    ASSERT_TRUE(a->SetDestination(hall));
    Walk(a);
    ASSERT_TRUE(Arrived(a)) << c.from;
    EXPECT_TRUE(Near(a->transform()->position(), c.edge, 0.02f)) << c.from;
    EXPECT_FALSE(Inside(o, a->transform()->position()));
    GameObject::Destroy(a->gameObject());
  }

  // Reach plus the hall's offset: it stops at that straight distance from
  // the centre, before the edge, as it would re-aiming every frame.
  struct Reach {
    Vector3 from;
    float stop;
  };
  const Reach reaches[] = {{{8, 0, 20.3f}, 0.75f + 0.5f + 2.5f},
                           {{9, 0, 12}, 0.75f + 0.5f + 2.5f},
                           {{30.1f, 0, 31.7f}, 0.75f + 2.9f + 2.5f}};
  for (const Reach& r : reaches) {
    NavMeshAgent* a = Agent(r.from);
    a->stoppingDistance = r.stop;
    for (int frame = 0; frame < 600; ++frame) {
      ASSERT_TRUE(a->SetDestination(hall));
      app.Step();
      if (Vector3::Distance(a->transform()->position(), hall) <= r.stop) break;
    }
    Vector3 at = a->transform()->position();
    EXPECT_LE(Vector3::Distance(at, hall), r.stop) << r.from;
    EXPECT_GT(Vector3::Distance(at, hall), r.stop - 0.01f) << r.from;
    EXPECT_FALSE(Inside(o, at));
    EXPECT_TRUE(Arrived(a));
    EXPECT_TRUE(Near(a->velocity(), {}));
    app.StepFrames(5);
    EXPECT_EQ(a->transform()->position(), at);
    GameObject::Destroy(a->gameObject());
  }
}

TEST_F(NavAgentTest, ReAimingAlongAClearLineNeedsNoSearch) {
  Obstacle({20, 0, 30}, {1, 1, 12});
  surface->BuildNavMesh();
  NavGrid& grid = surface->navGrid();
  NavMeshAgent* a = Agent({5, 0, 5});
  ASSERT_TRUE(a->SetDestination({15, 0, 5}));
  app.Step();
  EXPECT_TRUE(Near(a->steeringTarget(), {15, 0, 5}));
  // Far along another clear line: a new walk (pending until the next frame,
  // as games read it) that is straight without a search.
  ASSERT_TRUE(a->SetDestination({15, 0, 25}));
  EXPECT_TRUE(a->pathPending());
  app.Step();
  EXPECT_TRUE(Near(a->destination(), {15, 0, 25}));
  EXPECT_TRUE(Near(a->steeringTarget(), {15, 0, 25}));
  // Within the end's cell the end moves at once.
  ASSERT_TRUE(a->SetDestination({15.1f, 0, 25.1f}));
  EXPECT_FALSE(a->pathPending());
  EXPECT_TRUE(Near(a->steeringTarget(), {15.1f, 0, 25.1f}));
  for (int frame = 0; frame < 60; ++frame) {
    ASSERT_TRUE(a->SetDestination({15, 0, 25.0f + 0.2f * static_cast<float>(frame)}));
    app.Step();
  }
  EXPECT_EQ(grid.searches(), 0u);
  // Behind the wall it searches, once.
  ASSERT_TRUE(a->SetDestination({30, 0, 38}));
  EXPECT_TRUE(a->pathPending());
  app.Step();
  EXPECT_EQ(grid.searches(), 1u);
  EXPECT_GT(a->remainingDistance(), Vector3::Distance(a->transform()->position(), {30, 0, 38}) + 0.1f);
}

TEST_F(NavAgentTest, TheSameCallsGiveTheSamePathsAtHeightZero) {
  // A battle in small: two halls, agents from both sides re-aiming every
  // frame at the far hall or at a moving point. Run twice, in two runs.
  auto battle = [this] {
    GameObject::Create("ground")->AddComponent<NavMeshSurface>()->area = {0, 0, 74, 74};
    Obstacle({37, 0, 15}, {6, 1, 6});
    Obstacle({37, 0, 59}, {6, 1, 6});
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 24; ++i) {
      float x = 4.0f + 2.75f * static_cast<float>(i);
      agents.push_back(Agent({x, 0, i % 2 ? 64.0f : 10.0f}));
      agents.back()->stoppingDistance = 0.75f + 0.25f * static_cast<float>(i % 4);
    }
    std::vector<Vector3> trail;
    for (int frame = 0; frame < 240; ++frame) {
      for (size_t i = 0; i < agents.size(); ++i) {
        Vector3 target = i % 3 == 0 ? Vector3{37.0f + 10.0f * std::sin(0.05f * static_cast<float>(frame)), 0, 37}
                                    : (i % 2 ? Vector3{37, 0, 15} : Vector3{37, 0, 59});
        agents[i]->SetDestination(target);
      }
      app.Step();
      for (NavMeshAgent* a : agents) trail.push_back(a->transform()->position());
    }
    return trail;
  };
  StartApplication();  // without the fixture's surface
  std::vector<Vector3> first = battle();
  StartApplication();
  std::vector<Vector3> second = battle();
  ASSERT_EQ(first.size(), second.size());
  bool same = true, level = true, moved = false;
  for (size_t i = 0; i < first.size(); ++i) {
    same = same && first[i] == second[i];
    level = level && first[i].y == 0.0f;
    moved = moved || first[i] != first[i % 24];
  }
  EXPECT_TRUE(same);
  EXPECT_TRUE(level);
  EXPECT_TRUE(moved);
}

TEST_F(NavAgentTest, BuildRequestsInAFrameBuildOnceAtItsEnd) {
  surface->BuildNavMesh();
  const int built = surface->buildId();
  NavMeshObstacle* hall = Obstacle({20, 0, 20}, {6, 1, 6});
  surface->RequestBuild();
  surface->RequestBuild();
  EXPECT_TRUE(surface->buildRequested());
  EXPECT_EQ(surface->buildId(), built);
  app.Step();
  EXPECT_EQ(surface->buildId(), built + 1);
  EXPECT_FALSE(surface->buildRequested());
  NavGrid& grid = surface->navGrid();
  EXPECT_FALSE(grid.IsWalkable(grid.CellAt({20, 20})));
  app.StepFrames(3);
  EXPECT_EQ(surface->buildId(), built + 1);

  // Asked twice within a frame's updates: the frame still sees the old mesh,
  // the next one a single new one.
  GameObject::Destroy(hall->gameObject());
  int seen = 0;
  Subscription asking = app.AddFrameHook(FramePhase::Update, [&] {
    surface->RequestBuild();
    surface->RequestBuild();
    seen = surface->buildId();
  });
  app.Step();
  asking.Reset();
  EXPECT_EQ(seen, built + 1);
  EXPECT_EQ(surface->buildId(), built + 2);
  EXPECT_TRUE(grid.IsWalkable(grid.CellAt({20, 20})));

  // A surface gone before its frame ends builds nothing and leaves nothing behind.
  surface->RequestBuild();
  GameObject::Destroy(surface->gameObject());
  app.StepFrames(2);
  EXPECT_EQ(app.Service<NavMeshRegistry>().builds, built + 2);
}
