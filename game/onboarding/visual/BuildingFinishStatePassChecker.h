// A step that writes the building checker's answer into its write flag, so
// that later steps reading the same flag are skipped once the buildings stand.
#pragma once

#include "game/onboarding/visual/BaseVisualEvent.h"

namespace DynamicVisualEventSystem {

class BuildProcessContinueChecker;

class BuildingFinishStatePassChecker : public BaseVisualEvent {
 public:
  BuildProcessContinueChecker* buildProcessContinueChecker = nullptr;

  void OnStart() override;
  void OnUpdate() override {}
  void OnEnd() override {}
};

}  // namespace DynamicVisualEventSystem
