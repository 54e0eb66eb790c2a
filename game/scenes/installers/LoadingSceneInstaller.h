// The loading scene's installer: binds, into the project container, the 18
// services that both later scenes use, each a single instance created when
// the container is built. Scene components are found in the hierarchy
// (inactive objects included); plain services are constructed new. The
// quest registry's installer asset adds IQuestManager. The later scenes'
// installers never bind these again.
#pragma once

#include "engine/di/Container.h"

namespace Core {

class LoadingSceneInstaller final : public engine::di::MonoInstaller {
 public:
  void InstallBindings(engine::di::Container& container) override;
  bool InstallsIntoProject() const override { return true; }
};

}  // namespace Core
