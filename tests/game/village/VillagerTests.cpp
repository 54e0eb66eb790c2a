// Villagers: the village villagers walking from building to building of the
// saved map (never to an obstacle) with their wait there, stopping for good
// when disabled, and idle on a map without a building to go to; the generic
// agents of the fixed square and their pauses; the facing floats as the main
// camera sees them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingGroup.h"
#include "game/core/events/EventBusProvider.h"
#include "game/core/events/VillageEvents.h"
#include "game/core/utilities/BuildingIdGenerator.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/village/villagers/DirectionalAnimator.h"
#include "game/village/villagers/GenericVillagerManagers.h"
#include "game/village/villagers/VillagerController.h"
#include "game/village/villagers/VillagerManager.h"
#include "tests/game/village/VillageFixture.h"
#include "tests/support/VectorNear.h"

using InVillage::VillagerSystem::VillagerController;
using InVillage::VillagerSystem::VillagerManager;

namespace {

constexpr int kTownHall = 50;
constexpr int kGoldCollector = 2;
constexpr float kStep = 0.05f;

class VillagerTest : public VillageFixture {
 protected:
  void SetUp() override {
    VillageFixture::SetUp();
    engine::Random::InitState(11);
    map = engine::AssetDatabase::Current().Create<Global::Data::BuildingDynamicDataProvider>("map");
    data = engine::GameObject::Create("data")->AddComponent<Global::Data::GameDataContainer>();
    data->userBuildingDynamicDataProvider = map;
    engine::GameObject::Create("ground")->AddComponent<engine::NavMeshSurface>();
  }

  void Add(int buildingId, int x, int z) {
    auto r = std::make_shared<Global::Data::BuildingContentDynamicData>();
    r->commonContent.buildingId = buildingId;
    r->commonContent.positionX = x;
    r->commonContent.positionZ = z;
    r->commonContent.uniqueId = static_cast<int>(map->BuildingMapData().content->size()) + 1;
    map->BuildingMapData().content->push_back(r);
  }
  // Ten obstacles of the first kinds, on a row away from everything else.
  void AddObstacles() {
    for (int type = 0; type < 10; ++type) Add(Core::BuildingIdGenerator::GenerateBuildingId(7, type), 5 + 2 * type, 55);
  }

  // The manager with `count` villagers; they appear in the next frame.
  VillagerManager* Spawn(int count) {
    auto* manager = engine::GameObject::Create("villagers")->AddComponent<VillagerManager>();
    manager->Construct(data);
    manager->villagerCount = count;
    app.Step(kStep);
    return manager;
  }
  static std::vector<VillagerController*> Villagers(VillagerManager* manager) {
    return manager->gameObject()->GetComponentsInChildren<VillagerController>();
  }
  static engine::NavMeshAgent* Agent(VillagerController* v) { return v->navMeshAgent; }
  // A new destination asked for in the last frame: the path is searched in the next.
  static bool Drew(VillagerController* v) { return Agent(v)->pathPending(); }

  Global::Data::BuildingDynamicDataProvider* map = nullptr;
  Global::Data::GameDataContainer* data = nullptr;
};

TEST_F(VillagerTest, VillagersWalkOnlyToTheHallAmongObstaclesAndWaitThreeSecondsThere) {
  Add(kTownHall, 30, 28);
  AddObstacles();
  VillagerManager* manager = Spawn(3);
  const std::vector<VillagerController*> villagers = Villagers(manager);
  ASSERT_EQ(villagers.size(), 3u);
  const engine::Vector3 hall{30, 0, 28};
  for (VillagerController* v : villagers) {
    EXPECT_TRUE(v->IsInitialized());
    EXPECT_EQ(v->transform()->parent(), manager->transform());
    EXPECT_TRUE(Near(Agent(v)->destination(), hall));
  }

  // For 40 s: every destination is the hall. Each time a villager gets there
  // it is put back at the start, where it stands WAIT_TIME before it draws
  // again (the same hall) and walks back.
  const engine::Vector3 start{33, 0, 31};
  std::map<VillagerController*, float> arrived;
  std::vector<float> waits;
  for (float t = 0; t < 40; t += kStep) {
    app.Step(kStep);
    const float now = static_cast<float>(engine::Time::time());
    for (VillagerController* v : villagers) {
      engine::NavMeshAgent* agent = Agent(v);
      if (Drew(v)) {
        EXPECT_TRUE(Near(agent->destination(), hall)) << "at " << now;
        if (arrived.count(v)) waits.push_back(now - arrived[v]);
        arrived.erase(v);
      } else if (arrived.count(v)) {
        ASSERT_TRUE(Near(v->transform()->position(), start)) << "moved while waiting, at " << now;
      } else if (agent->hasPath() && agent->remainingDistance() <= agent->stoppingDistance) {
        EXPECT_LT(engine::Vector3::Distance(v->transform()->position(), hall), 0.5f);
        arrived[v] = now;
        agent->Warp(start);
      }
    }
  }
  ASSERT_GE(waits.size(), 3u * 5);  // several rounds each
  for (float wait : waits) {
    EXPECT_GE(wait, 3.0f - 1e-3f);
    EXPECT_LE(wait, 3.0f + 2 * kStep + 1e-3f);
  }
  // Drawn in front of what lies behind it, on the builders' scale.
  app.Step(0.02f);
  auto* group = villagers[0]->GetComponent<engine::SortingGroup>();
  ASSERT_NE(group, nullptr);
  const engine::Vector3 p = villagers[0]->transform()->position();
  EXPECT_EQ(group->sortingOrder, 66 - static_cast<int>((p.x + p.z) * 0.5f));
}

TEST_F(VillagerTest, ADisabledVillagerStopsForGoodAndADestroyedOneLeavesNoWait) {
  Add(kTownHall, 20, 20);
  Add(kGoldCollector, 45, 45);
  VillagerManager* manager = Spawn(2);
  std::vector<VillagerController*> villagers = Villagers(manager);
  ASSERT_EQ(villagers.size(), 2u);
  for (int i = 0; i < 10; ++i) app.Step(kStep);  // on the way
  VillagerController* stopped = villagers[0];
  ASSERT_TRUE(Agent(stopped)->hasPath());

  stopped->gameObject()->SetActive(false);
  app.Step(kStep);
  stopped->gameObject()->SetActive(true);
  const engine::Vector3 at = stopped->transform()->position();
  // The other one is destroyed during its walk; its wait must not outlive it.
  engine::GameObject::Destroy(villagers[1]->gameObject());
  for (float t = 0; t < 20; t += kStep) {
    app.Step(kStep);
    ASSERT_FALSE(Drew(stopped)) << "at " << t;
  }
  EXPECT_FALSE(Agent(stopped)->hasPath());
  EXPECT_TRUE(Near(stopped->transform()->position(), at));
  EXPECT_EQ(Villagers(manager).size(), 1u);
}

TEST_F(VillagerTest, WithoutABuildingToGoToVillagersWaitAndDrawAgain) {
  struct Case {
    const char* name;
    bool obstacles;
  } cases[] = {{"empty map", false}, {"obstacles only", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    map->BuildingMapData().content->clear();
    if (c.obstacles) AddObstacles();
    VillagerManager* manager = Spawn(2);
    EXPECT_EQ(manager->GetRandomBuildingIndex(), nullptr);
    const std::vector<VillagerController*> villagers = Villagers(manager);
    ASSERT_EQ(villagers.size(), 2u);
    for (float t = 0; t < 10; t += kStep) {
      app.Step(kStep);
      for (VillagerController* v : villagers) ASSERT_FALSE(Agent(v)->hasPath());
    }
    EXPECT_TRUE(Near(villagers[0]->transform()->position(), {33, 0, 31}));

    // A building appears: the next draw, at most WAIT_TIME later, goes there.
    Add(kGoldCollector, 40, 31);
    float waited = 0;
    while (!Drew(villagers[0]) && waited < 4) {
      app.Step(kStep);
      waited += kStep;
    }
    EXPECT_LE(waited, 3.0f + kStep);
    EXPECT_TRUE(Near(Agent(villagers[0])->destination(), {40, 0, 31}));
    engine::GameObject::DestroyImmediate(manager->gameObject());
  }
}

class GenericVillagerTest : public VillageFixture {
 protected:
  void SetUp() override {
    VillageFixture::SetUp();
    engine::Random::InitState(5);
    engine::GameObject::Create("ground")->AddComponent<engine::NavMeshSurface>();
  }
  static bool InSquare(engine::Vector3 p) { return p.x >= 22 && p.x <= 42 && p.z >= 22 && p.z <= 42 && p.y == 0; }
  VillagerSystems::VillagerManager* Spawn() {
    engine::GameObject* go = engine::GameObject::Create("agents");
    go->SetActive(false);
    auto* manager = go->AddComponent<VillagerSystems::VillagerManager>();
    manager->_agentPrefab = [](engine::Transform* parent) {
      engine::GameObject* agent = engine::GameObject::Create("Agent", parent);
      agent->AddComponent<engine::NavMeshAgent>()->speed = 20;
      return agent;
    };
    go->SetActive(true);
    app.Step(kDt);
    return manager;
  }
  static constexpr float kDt = 0.01f;
};

TEST_F(GenericVillagerTest, TenAgentsKeepToTheSquareAndPauseHalfASecondToThreeSeconds) {
  VillagerSystems::VillagerManager* manager = Spawn();
  const std::vector<engine::NavMeshAgent*> agents = manager->Agents();
  ASSERT_EQ(agents.size(), 10u);
  for (engine::NavMeshAgent* a : agents) {
    EXPECT_EQ(a->transform()->parent(), manager->transform());
    EXPECT_TRUE(InSquare(a->transform()->position()));
    EXPECT_TRUE(InSquare(a->destination()));
  }

  std::map<engine::NavMeshAgent*, float> arrived;
  std::vector<float> pauses;
  for (float t = 0; t < 30; t += kDt) {
    app.Step(kDt);
    const float now = static_cast<float>(engine::Time::time());
    for (engine::NavMeshAgent* a : agents) {
      ASSERT_TRUE(InSquare(a->transform()->position()));
      if (a->pathPending()) {
        ASSERT_TRUE(InSquare(a->destination()));
        if (arrived.count(a)) pauses.push_back(now - arrived[a]);
        arrived.erase(a);
      } else if (!arrived.count(a) && a->remainingDistance() <= a->stoppingDistance) {
        arrived[a] = now;
      }
    }
  }
  ASSERT_GE(pauses.size(), 50u);
  for (float pause : pauses) {
    EXPECT_GE(pause, 0.5f - 1e-3f);
    EXPECT_LE(pause, 2.999f + kDt + 1e-3f);
  }
  // Drawn, not fixed: short and long pauses both occur.
  EXPECT_LT(*std::min_element(pauses.begin(), pauses.end()), 1.0f);
  EXPECT_GT(*std::max_element(pauses.begin(), pauses.end()), 2.5f);

  // Destroyed mid-walk and mid-pause: its waits end with it.
  engine::GameObject::Destroy(manager->gameObject());
  for (int i = 0; i < 400; ++i) app.Step(kDt);
}

TEST_F(GenericVillagerTest, AHomecomingReachesOnlyAnEnabledManagerAndEndsTheWalks) {
  VillagerSystems::VillagerManager* manager = Spawn();
  auto& bus = Events::EventBusProvider::Instance();
  manager->setEnabled(false);
  EXPECT_NO_THROW(bus.Publish(Events::VillagersHomecomingEvent{}));
  manager->setEnabled(true);
  // An agent gone on its own is left out.
  engine::GameObject::DestroyImmediate(manager->Agents().front()->gameObject());
  EXPECT_EQ(manager->Agents().size(), 9u);
  // The escape has no rule: the walks end, and the publisher hears why.
  EXPECT_THROW(bus.Publish(Events::VillagersHomecomingEvent{}), engine::InvalidOperationError);
  for (int i = 0; i < 600; ++i) {
    app.Step(kDt);
    for (engine::NavMeshAgent* a : manager->Agents()) ASSERT_FALSE(a->pathPending());
  }
}

TEST_F(GenericVillagerTest, TheFacingFloatsFollowTheDirectionAsTheCameraSeesIt) {
  engine::GameObject* eye = engine::GameObject::Create("camera");
  eye->tag = "MainCamera";
  eye->AddComponent<engine::Camera>();
  eye->transform()->setRotation(engine::Quaternion::Euler(30, 45, 0));
  const engine::Vector3 camRight = eye->transform()->right();
  const engine::Vector3 camUp = eye->transform()->up();
  const engine::Vector3 ahead = engine::Vector3{1, 0, 1}.normalized();  // the view's heading on the ground

  engine::GameObject* walker = engine::GameObject::Create("walker");
  auto* agent = walker->AddComponent<engine::NavMeshAgent>();
  auto* animator = walker->AddComponent<engine::Animator>();
  auto* facing = walker->AddComponent<VillagerSystems::DirectionalAnimator>();
  facing->_animator = animator;
  facing->_agent = agent;
  animator->SetFloat("Run", 5);
  app.Step(0.02f);
  EXPECT_EQ(animator->GetFloat("Run"), 0.0f);

  struct Case {
    const char* name;
    engine::Vector3 forward;
    float directionX, directionZ;
  } cases[] = {
      {"across the view", camRight, 0, 1},
      {"back across", camRight * -1.0f, 0, -1},
      {"away from the camera", ahead, 1, 0},
      {"toward it", ahead * -1.0f, -1, 0},
      // Straight along the camera's up: nothing left on its ground plane.
      {"up the screen", camUp, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    walker->transform()->setRotation(engine::Quaternion::LookRotation(c.forward, {0, 1, 0}));
    app.Step(0.02f);
    EXPECT_NEAR(animator->GetFloat("DirectionX"), c.directionX, 1e-3f);
    EXPECT_NEAR(animator->GetFloat("DirectionZ"), c.directionZ, 1e-3f);
  }

  EXPECT_EQ(animator->GetFloat("Idle"), 1.0f);  // no path: arrived
  walker->transform()->setPosition({10, 0, 10});
  agent->SetDestination({40, 0, 40});
  for (int i = 0; i < 3; ++i) app.Step(0.02f);
  EXPECT_EQ(animator->GetFloat("Idle"), 0.0f);
  facing->Handle(Events::VillagersHomecomingEvent{});
  EXPECT_EQ(animator->GetFloat("Run"), 1.0f);
}

}  // namespace
