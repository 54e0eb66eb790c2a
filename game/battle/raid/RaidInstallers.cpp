/*
 * Ties each raid interface to its component in the scene, so that other classes can ask the
 * container for ILootDataManager or IUIResourceLootManager without naming the concrete class.
 */
#include "game/battle/raid/RaidInstallers.h"

#include "game/battle/raid/LootDataManager.h"
#include "game/battle/raid/UIResourceLootManager.h"

namespace WarZone {

void LootDataManagerInstaller::InstallBindings(engine::di::Container& c) {
  c.Bind<ILootDataManager>().To<LootDataManager>().FromComponentInHierarchy(true).AsSingle().NonLazy();
}

void IUResourceLootInstaller::InstallBindings(engine::di::Container& c) {
  c.Bind<IUIResourceLootManager>().To<UIResourceLootManager>().FromComponentInHierarchy(true).AsSingle().NonLazy();
}

}  // namespace WarZone
