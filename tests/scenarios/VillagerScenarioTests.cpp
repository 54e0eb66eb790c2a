// The village's villagers as the player meets them: four walk out from their
// start on the starter village, each time to a building that is not an
// obstacle.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/village/villagers/VillagerController.h"
#include "game/village/villagers/VillagerManager.h"
#include "tests/game/village/VillageScene.h"
#include "tests/support/VectorNear.h"

namespace {

using InVillage::VillagerSystem::VillagerController;

class VillagerScenarioTest : public VillageSceneFixture {};

TEST_F(VillagerScenarioTest, FourVillagersWalkFromTheirStartToBuildingsThatAreNotObstacles) {
  StartVillage();
  auto* manager = Village()->FindObjectOfType<InVillage::VillagerSystem::VillagerManager>();
  ASSERT_NE(manager, nullptr);
  const std::vector<VillagerController*> villagers = Village()->FindObjectsOfType<VillagerController>();
  ASSERT_EQ(villagers.size(), 4u);

  // The cells a villager may head for: every saved record but the obstacles (category 7).
  std::set<std::pair<int, int>> allowed, obstacles;
  // Dividing the id by ten gives its category, so the little tree's 70 falls in 7 and counts as an
  // obstacle. Everything else, traps included, is allowed.
  for (const auto& r :
       *Service<Global::Data::GameDataContainer>()->userBuildingDynamicDataProvider->BuildingMapData().content)
    (r->commonContent.buildingId / 10 == 7 ? obstacles : allowed)
        .insert({r->commonContent.positionX, r->commonContent.positionZ});
  // With no obstacle in the save, the walk below would prove nothing about avoiding them.
  ASSERT_FALSE(obstacles.empty());

  std::set<VillagerController*> walked;
  std::set<std::pair<int, int>> visited;
  // 600 steps of 0.1 s play one minute, and a failed ASSERT ends the test at that step.
  for (int i = 0; i < 600; ++i) {
    app.Step(0.1f);
    for (VillagerController* v : villagers) {
      ASSERT_EQ(v->transform()->parent(), manager->transform());
      engine::NavMeshAgent* agent = v->navMeshAgent;
      // An agent with no path, found or pending, has no current target to check.
      if (!agent->hasPath() && !agent->pathPending()) continue;
      const engine::Vector3 d = agent->destination();
      // Rounding puts 27.6 in cell 28, where a plain cast would give 27.
      const std::pair<int, int> cell{static_cast<int>(std::lround(d.x)), static_cast<int>(std::lround(d.z))};
      ASSERT_TRUE(allowed.count(cell)) << d.x << ", " << d.z;
      visited.insert(cell);
      // A villager counts once it is seen under way and away from the start point; the set keeps
      // it counted after it stops.
      if (!Near(v->transform()->position(), {33, 0, 31}, 0.5f)) walked.insert(v);
    }
  }
  EXPECT_EQ(walked.size(), 4u);
  // Targets are pooled over the four villagers, so they cannot all share one building.
  EXPECT_GE(visited.size(), 3u);
  EXPECT_TRUE(console.Messages(engine::LogType::Error).empty());
}

}  // namespace
