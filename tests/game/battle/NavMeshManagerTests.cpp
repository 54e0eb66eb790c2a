// The battle's navigation manager: it builds one frame after it is made and
// one frame after a request, and requests within a frame give one build.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshRegistry.h"
#include "engine/nav/NavMeshSurface.h"
#include "game/battle/nav/NavMeshManager.h"
#include "tests/support/SteppedAppTest.h"

namespace {

class NavMeshManagerTest : public SteppedAppTest {
 protected:
  void SetUp() override {
    engine::GameObject* go = engine::GameObject::Create("NavMesh");
    surface = go->AddComponent<engine::NavMeshSurface>();
    surface->area = {0, 0, 74, 74};
    manager = go->AddComponent<WarZone::NavMeshManager>();
  }
  int Builds() { return app.Service<engine::NavMeshRegistry>().builds; }

  engine::NavMeshSurface* surface = nullptr;
  WarZone::NavMeshManager* manager = nullptr;
};

TEST_F(NavMeshManagerTest, BuildsOneFrameAfterItIsMadeAndOnceForRequestsWithinAFrame) {
  app.Step();
  EXPECT_EQ(Builds(), 0) << "not in the frame it starts";
  app.Step();
  EXPECT_EQ(Builds(), 1);
  EXPECT_TRUE(surface->isBuilt());

  // A hall stands now; two requests in one frame rebuild once, a frame later,
  // and the new build cuts the hall out.
  engine::GameObject* hall = engine::GameObject::Create("Hall");
  hall->transform()->setPosition({20, 0, 20});
  hall->AddComponent<engine::NavMeshObstacle>()->size = {6, 1, 6};
  {
    engine::Subscription asking = app.AddFrameHook(engine::FramePhase::Update, [&] {
      manager->BakeNavMesh();
      manager->BakeNavMesh();
    });
    app.Step();
  }
  EXPECT_EQ(Builds(), 1) << "not in the frame of the requests";
  app.Step();
  EXPECT_EQ(Builds(), 2);
  engine::NavGrid& grid = surface->navGrid();
  EXPECT_FALSE(grid.IsWalkable(grid.CellAt({20, 20})));
  EXPECT_TRUE(grid.IsWalkable(grid.CellAt({30, 30})));
  app.StepFrames(5);
  EXPECT_EQ(Builds(), 2) << "nothing more without a request";
}

}  // namespace
