// The village scene's installer: binds the village's own services, in order,
// each a single non-lazy instance bound as itself, then the views the village
// has of the interface's screens (so it lives with the scenes, which see both
// the village and the interface). Plain services are constructed new; the interface's barracks, laboratory and
// army-camp screens and the builder manager are found among the scene's components, inactive objects included. The
// project-wide services come from the parent container. The bindings die with the scene, so every village load starts
// from an empty grid and hubs without listeners.
#pragma once

#include "engine/di/Container.h"

namespace InVillage {

class VillageSceneInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace InVillage
