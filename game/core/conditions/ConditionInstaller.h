// Binds its authored condition group (single) and the evaluator (transient)
// in its scene's container.
#pragma once

#include "engine/di/Container.h"
#include "game/core/conditions/ConditionGroup.h"

namespace Core {

class ConditionInstaller : public engine::di::MonoInstaller {
 public:
  void InstallBindings(engine::di::Container& container) override;

  ConditionGroup* conditionGroup = nullptr;  // authored
};

}  // namespace Core
