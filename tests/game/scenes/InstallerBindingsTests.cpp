// The village scene installer: its fourteen services exist as soon as the
// village's container is built, the interface screens and the builder manager
// are the scene's own (hidden) components, the narrow views share the
// instances, and a scene without one of the found components fails loudly.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/di/Container.h"
#include "game/interface/UIArmyCampPanelController.h"
#include "game/interface/UIBarracksPanelManager.h"
#include "game/interface/UIBarracksPanelSoldierCreator.h"
#include "game/interface/UILaboratoryPanelManager.h"
#include "game/scenes/installers/VillageSceneInstaller.h"
#include "game/village/army/VillageArmyCampProvider.h"
#include "game/village/builders/VillageWorkerSystemManager.h"
#include "game/village/buildings/IVillageCurrencyHook.h"
#include "game/village/buildings/IVillageHutRegistry.h"
#include "game/village/economy/VillageCurrencyManager.h"
#include "game/village/hubs/InVillageBuildingsUpgradeAction.h"
#include "game/village/hubs/MapInputAction.h"
#include "game/village/hubs/UIArmyActionManager.h"
#include "game/village/hubs/UIBuildingButtonActionManager.h"
#include "game/village/hubs/UIButtonActionManager.h"
#include "game/village/input/VillageBuildingsInputFilter.h"
#include "game/village/map/GameGrid.h"
#include "tests/game/village/VillageScene.h"

namespace {

class InstallerBindingsTest : public VillageSceneFixture {
 protected:
  void SetUp() override {
    VillageSceneFixture::SetUp();
    StartVillage();
  }
  template <class T>
  T* Bound() {
    return Village()->container()->TryResolve<T>();
  }
  // Found among the village's components, on a hidden object.
  template <class T>
  void ExpectFoundHidden() {
    T* bound = Bound<T>();
    ASSERT_NE(bound, nullptr);
    EXPECT_EQ(bound, Village()->FindObjectOfType<T>(true));
    EXPECT_EQ(bound->gameObject()->scene(), Village());
  }
};

TEST_F(InstallerBindingsTest, EveryVillageServiceIsBoundOnceInTheVillageContainer) {
  EXPECT_NE(Bound<InVillage::VillageCurrencyManager>(), nullptr);
  EXPECT_NE(Bound<InVillage::Map::GameGrid>(), nullptr);
  EXPECT_NE(Bound<InVillage::UIButtonActionManager>(), nullptr);
  EXPECT_NE(Bound<InVillage::UIArmyActionManager>(), nullptr);
  EXPECT_NE(Bound<InVillage::UIBuildingButtonActionManager>(), nullptr);
  EXPECT_NE(Bound<InVillage::VillageBuildingsInputFilter>(), nullptr);
  EXPECT_NE(Bound<InVillage::VillageArmyCampProvider>(), nullptr);
  EXPECT_NE(Bound<InVillage::InVillageBuildingsUpgradeAction>(), nullptr);
  EXPECT_NE(Bound<InVillage::MapInputAction>(), nullptr);
  ExpectFoundHidden<InGameUI::UIBarracksPanelManager>();
  ExpectFoundHidden<InGameUI::UILaboratoryPanelManager>();
  ExpectFoundHidden<InGameUI::UIArmyCampPanelController>();
  ExpectFoundHidden<InGameUI::UIBarracksPanelSoldierCreator>();
  EXPECT_EQ(Bound<InVillage::VillageWorkerSystemManager>(),
            Village()->FindObjectOfType<InVillage::VillageWorkerSystemManager>(true));
  for (auto* panel : {static_cast<engine::Component*>(Bound<InGameUI::UIArmyCampPanelController>())})
    EXPECT_FALSE(panel->gameObject()->activeInHierarchy());
  // The barracks panel shows nothing until opened; its queue runs from the start.
  ASSERT_NE(Bound<InGameUI::UIBarracksPanelManager>()->panel, nullptr);
  EXPECT_FALSE(Bound<InGameUI::UIBarracksPanelManager>()->IsOpen());
  EXPECT_TRUE(Bound<InGameUI::UIBarracksPanelSoldierCreator>()->gameObject()->activeInHierarchy());

  // The narrow views are the same instances; nothing is bound twice.
  EXPECT_EQ(static_cast<InVillage::Buildings::IVillageCurrencyHook*>(Bound<InVillage::VillageCurrencyManager>()),
            Bound<InVillage::Buildings::IVillageCurrencyHook>());
  EXPECT_EQ(static_cast<InVillage::Buildings::IVillageHutRegistry*>(Bound<InVillage::VillageWorkerSystemManager>()),
            Bound<InVillage::Buildings::IVillageHutRegistry>());
  EXPECT_EQ(static_cast<InGameUI::IBarracksPanel*>(Bound<InGameUI::UIBarracksPanelManager>()),
            Bound<InGameUI::IBarracksPanel>());
  EXPECT_EQ(static_cast<InGameUI::ILaboratoryPanel*>(Bound<InGameUI::UILaboratoryPanelManager>()),
            Bound<InGameUI::ILaboratoryPanel>());
  EXPECT_EQ(static_cast<InGameUI::IArmyCampPanel*>(Bound<InGameUI::UIArmyCampPanelController>()),
            Bound<InGameUI::IArmyCampPanel>());
  // The village's own, not the project's: the project container has none.
  EXPECT_EQ(app.projectContainer().TryResolve<InVillage::MapInputAction>(), nullptr);
}

TEST_F(InstallerBindingsTest, TheServicesAreBuiltAndInjectedWithTheContainerBeforeAnyoneAsks) {
  // A fresh container on the running village: building it subscribes the
  // filter to its hubs at once (non-lazy singles, injected).
  engine::di::Container c(&app.projectContainer(), Village());
  InVillage::VillageSceneInstaller().InstallBindings(c);
  c.ResolveRoots();
  auto* hub = c.TryResolve<InVillage::MapInputAction>();
  ASSERT_NE(hub, nullptr);
  EXPECT_NE(hub, Bound<InVillage::MapInputAction>());
  EXPECT_EQ(hub->OnSelectNode.size(), 1u);
  EXPECT_EQ(c.Resolve<InVillage::UIButtonActionManager>()->OnPanelOpenButtonClick.size(), 1u);
}

TEST_F(InstallerBindingsTest, ASceneWithoutAFoundComponentFailsNamingIt) {
  engine::Scene bare("Bare", 90);
  engine::di::Container c(&app.projectContainer(), &bare);
  InVillage::VillageSceneInstaller().InstallBindings(c);
  try {
    c.ResolveRoots();
    FAIL() << "no failure";
  } catch (const engine::di::ResolveError& e) {
    EXPECT_NE(std::string(e.what()).find("UIBarracksPanelManager"), std::string::npos) << e.what();
  }
}

}  // namespace
