// The battle scene's installer: its thirteen services in order, each a
// single non-lazy instance. Scene components are found in the scene's
// hierarchy, inactive objects included; plain services are constructed new.
// The project-wide services (scene loader, curtain, transition record,
// stolen-loot record, audio, versus panel, health displays) come from the
// parent container.
#pragma once

#include "engine/di/Container.h"

namespace WarZone {

class WarZoneInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace WarZone
