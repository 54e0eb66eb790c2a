// The raid's two bindings for the battle scene: the loot data manager and the
// loot display, each one instance found in the scene (inactive objects too).
#pragma once

#include "engine/di/Container.h"

namespace WarZone {

class LootDataManagerInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

class IUResourceLootInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace WarZone
