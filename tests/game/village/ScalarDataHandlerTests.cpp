// The counter of finished upgrades: every upgrade end of the hub adds one,
// whatever the building, until the handler is disposed; the registry makes
// the handler at injection and disposes it when disabled.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Assets.h"
#include "game/common/BuildingCategory.h"
#include "game/online/data/IntegerData.h"
#include "game/village/hubs/InVillageBuildingsUpgradeAction.h"
#include "game/village/values/BuildingUpgradeDataHandler.h"
#include "game/village/values/DataHandlerRegistry.h"
#include "tests/support/SteppedAppTest.h"

namespace {

using Global::Data::BuildingCategory;

class ScalarDataHandlerTest : public SteppedAppTest {
 protected:
  InVillage::InVillageBuildingsUpgradeAction hub;
  DataSystem::IntegerData* counter =
      engine::AssetDatabase::Current().Create<DataSystem::IntegerData>("FinishedUpgrades");
};

TEST_F(ScalarDataHandlerTest, EveryUpgradeEndCountsOnceUntilDisposed) {
  DataSystem::BuildingUpgradeDataHandler handler(&hub, counter);
  hub.OnBuildingUpgradeEnd(BuildingCategory::Defence, 0, 2);
  hub.OnBuildingUpgradeEnd(BuildingCategory::Army, 2, 3);  // the laboratory's own end follows
  hub.OnBuildingUpgradeEnd(BuildingCategory::Hall, 0, 2);
  EXPECT_EQ(counter->Get(), 3);
  handler.Dispose();
  hub.OnBuildingUpgradeEnd(BuildingCategory::Defence, 0, 3);
  EXPECT_EQ(counter->Get(), 3);
}

TEST_F(ScalarDataHandlerTest, TheRegistryMakesTheCounterAtInjectionAndDisposesItWhenDisabled) {
  auto* registry = engine::GameObject::Create("Registry")->AddComponent<DataSystem::DataHandlerRegistry>();
  registry->buildingUpgradeData = counter;
  registry->Initialize(&hub);
  ASSERT_EQ(registry->Handlers().size(), 1u);
  hub.OnBuildingUpgradeEnd(BuildingCategory::Resources, 1, 2);
  EXPECT_EQ(counter->Get(), 1);
  registry->setEnabled(false);
  hub.OnBuildingUpgradeEnd(BuildingCategory::Resources, 1, 3);
  EXPECT_EQ(counter->Get(), 1);

  auto* bare = engine::GameObject::Create("Bare")->AddComponent<DataSystem::DataHandlerRegistry>();
  bare->Initialize(&hub);
  EXPECT_TRUE(bare->Handlers().empty()) << "no counter, no handler";
}

}  // namespace
