/*
 * Registers what one battle needs, mixing scene components with plain objects. The components must
 * already be in the scene when they are resolved, whereas the plain ones are made by the
 * container. All are non-lazy, so they exist from the start of the battle even if no other service
 * asks for them.
 */
#include "game/scenes/installers/WarZoneInstaller.h"

#include "game/scenes/installers/Bindings.h"
#include "engine/core/Console.h"
#include "game/battle/effects/WarZoneEffectManager.h"
#include "game/battle/flow/PrepareWarController.h"
#include "game/battle/flow/WarZoneFinishController.h"
#include "game/battle/halls/WarZoneBuilding.h"
#include "game/battle/halls/WarZoneBuildingSpawner.h"
#include "game/battle/loot/UIWarZoneCurrencyManager.h"
#include "game/battle/nav/NavMeshManager.h"
#include "game/battle/opponent/FakeDataGenerator.h"
#include "game/battle/panels/UIWinLosePanelManager.h"
#include "game/battle/panels/UIWinLosePanelProvider.h"
#include "game/battle/projectiles/WarZoneArrowManager.h"
#include "game/battle/projectiles/WarZoneBomberVfxManager.h"
#include "game/battle/soldier/WarZoneSoldierInputActionManager.h"
#include "game/battle/targets/WarZoneTargetContainer.h"
#include "game/startup/SceneLoader.h"
#include "game/village/hubs/MapInputAction.h"

namespace WarZone {

using Scenes::BindFound;
using Scenes::BindNew;

void WarZoneInstaller::InstallBindings(engine::di::Container& c) {
  BindFound<PrepareWarController>(c);
  // Written out in full because BindFound binds a class as itself: here the manager is found, but
  // users ask for it as UIWinLosePanelProvider.
  c.Bind<UIWinLosePanelProvider>().To<UIWinLosePanelManager>().FromComponentInHierarchy(true).AsSingle().NonLazy();
  engine::Debug::Log("WarZoneInstaller: WinLoseConditionChecker / VirtualWallManager");
  // The village installer binds this class too. Each scene gets its own instance, so listeners
  // added in the village do not carry over into a battle.
  BindNew<InVillage::MapInputAction>(c);
  BindNew<WarZoneFinishController>(c);
  BindNew<WarZoneSoldierInputActionManager>(c);
  BindFound<NavMeshManager>(c);
  BindFound<WarZoneArrowManager>(c);
  BindFound<WarZoneBomberVfxManager>(c);
  BindFound<WarZoneBuildingSpawner>(c);
  BindNew<WarZoneTargetContainer>(c);
  BindFound<WarZoneEffectManager>(c);
  BindFound<FakeDataGenerator>(c);
  BindFound<UIWarZoneCurrencyManager>(c);
}

}  // namespace WarZone
