// The wall chain in the running village: the scene's chain and its hidden
// wall button offer the next wall beside each one the player confirms.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/village/buildings/BuildingSpawner.h"
#include "game/village/hubs/MapInputAction.h"
#include "game/village/input/VillageBuildingMovementController.h"
#include "tests/game/village/VillageScene.h"

namespace {

class WallSceneTest : public VillageSceneFixture {};

TEST_F(WallSceneTest, AConfirmedWallIsFollowedByTheNextOneBesideIt) {
  StartVillage();
  auto& spawner = *Village()->FindObjectOfType<InVillage::Buildings::BuildingSpawner>();
  In<InVillage::MapInputAction>().OnPointerDownEventForBuild.Invoke(40, Cell{55, 12});
  VillageBuilding* first = spawner.BuildProcessingBuilding();
  ASSERT_NE(first, nullptr);
  Frames(1);
  ASSERT_TRUE(first->GetComponent<InVillage::Buildings::VillageBuildingMovementController>()->CompleteBuild());
  VillageBuilding* next = spawner.BuildProcessingBuilding();
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, first);
  EXPECT_EQ(next->buildingTypeData->id, 40);
  const Cell a = first->GetMidPoint();
  const Cell b = next->GetMidPoint();
  EXPECT_EQ(std::abs(a.x - b.x) + std::abs(a.y - b.y), 1);
}

}  // namespace
