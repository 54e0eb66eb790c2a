// An authored check, as a data asset. Conditions report their own failures.
#pragma once

#include "engine/platform/Assets.h"
#include "game/core/conditions/ConditionParameters.h"

namespace Core {

class ConditionBase : public engine::ScriptableObject {
 public:
  virtual bool Evaluate(const ConditionParameters& parameters) = 0;
};

}  // namespace Core
