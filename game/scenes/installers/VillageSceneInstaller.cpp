/*
 * Binds the village's services in two passes. The first binds each concrete class as a non-lazy
 * single, either constructed or found in the scene; the second binds interfaces onto five of those
 * same classes. Code that needs only a narrow view can then ask for the interface and still share
 * state with code that uses the concrete class.
 */
#include "game/scenes/installers/VillageSceneInstaller.h"

#include "game/scenes/installers/Bindings.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/container/StolenCurrenciesHolder.h"
#include "game/interface/UIArmyCampPanelController.h"
#include "game/interface/UIBarracksPanelManager.h"
#include "game/interface/UIBarracksPanelSoldierCreator.h"
#include "game/interface/UILaboratoryPanelManager.h"
#include "game/interface/services/IArmyCampPanel.h"
#include "game/interface/services/IBarracksPanel.h"
#include "game/interface/services/ILaboratoryPanel.h"
#include "game/startup/audio/AudioManager.h"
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

namespace InVillage {

using Scenes::BindFound;
using Scenes::BindNew;

// A class bound in both passes has to be obtained the same way in each: new with new, found with
// found. When one changes, change the other with it.
void VillageSceneInstaller::InstallBindings(engine::di::Container& c) {
  BindNew<VillageCurrencyManager>(c);
  BindNew<Map::GameGrid>(c);
  BindNew<UIButtonActionManager>(c);
  BindNew<UIArmyActionManager>(c);
  BindNew<UIBuildingButtonActionManager>(c);
  BindFound<InGameUI::UIBarracksPanelManager>(c);
  BindFound<InGameUI::UILaboratoryPanelManager>(c);
  BindFound<InGameUI::UIArmyCampPanelController>(c);
  BindNew<VillageBuildingsInputFilter>(c);
  BindNew<VillageArmyCampProvider>(c);
  BindNew<InVillageBuildingsUpgradeAction>(c);
  BindFound<InGameUI::UIBarracksPanelSoldierCreator>(c);
  BindFound<VillageWorkerSystemManager>(c);
  BindNew<MapInputAction>(c);
  // The narrow views the buildings and the spawner ask for: the same
  // instances as above (singles of one type share one instance).
  c.Bind<Buildings::IVillageCurrencyHook>().To<VillageCurrencyManager>().FromNew().AsSingle();
  // The builder manager is a scene component, so its view repeats the hierarchy search, with
  // inactive objects included, where the currency hook above uses FromNew.
  c.Bind<Buildings::IVillageHutRegistry>().To<VillageWorkerSystemManager>().FromComponentInHierarchy(true).AsSingle();
  // The interface's screens as the village's buildings see them.
  c.Bind<InGameUI::IBarracksPanel>().To<InGameUI::UIBarracksPanelManager>().FromComponentInHierarchy(true).AsSingle();
  c.Bind<InGameUI::ILaboratoryPanel>()
      .To<InGameUI::UILaboratoryPanelManager>()
      .FromComponentInHierarchy(true)
      .AsSingle();
  // The panel is found even while its screen is closed and its object inactive, because the search
  // takes inactive objects too.
  c.Bind<InGameUI::IArmyCampPanel>()
      .To<InGameUI::UIArmyCampPanelController>()
      .FromComponentInHierarchy(true)
      .AsSingle();
}

}  // namespace InVillage
