// An authored list of conditions and the strategy that combines them.
// Callers evaluate through `conditionGroupEvent`, which the group sets when the
// asset is enabled; while it is empty there is nothing to evaluate.
// A group without a strategy answers false (with a console error).
#pragma once

#include <functional>
#include <vector>

#include "engine/platform/Assets.h"
#include "game/core/conditions/ConditionBase.h"
#include "game/core/conditions/ConditionStrategyBase.h"

namespace Core {

class ConditionGroup final : public engine::ScriptableObject {
 public:
  void OnEnable() override;
  void Read(const engine::Json& json, engine::AssetReader& reader) override;

  std::vector<ConditionBase*> conditions;
  ConditionStrategyBase* conditionStrategy = nullptr;
  std::function<bool(const ConditionParameters&)> conditionGroupEvent;

 private:
  bool EvaluateConditions(const ConditionParameters& parameters);
};

}  // namespace Core
