/*
 * Loads a group's conditions and strategy from JSON and offers its evaluation as a callback.
 * OnEnable sets that callback, and a call through it hands the whole condition list to the
 * strategy.
 */
#include "game/core/conditions/ConditionGroup.h"

#include "engine/core/Console.h"
#include "engine/core/Errors.h"
#include "engine/platform/Json.h"

namespace Core {

void ConditionGroup::OnEnable() {
  // Captures this, so a copy of the callback must not be called after the group is destroyed.
  conditionGroupEvent = [this](const ConditionParameters& parameters) { return EvaluateConditions(parameters); };
}

void ConditionGroup::Read(const engine::Json& json, engine::AssetReader& reader) {
  if (auto it = json.find("conditions"); it != json.end()) {
    conditions = reader.RefList<ConditionBase>(*it);
    // Refusing null entries here lets the strategies dereference each condition unchecked.
    for (ConditionBase* condition : conditions)
      if (!condition) throw engine::ParseError("Asset '" + reader.path() + "': a condition entry is empty");
  }
  if (auto it = json.find("conditionStrategy"); it != json.end())
    conditionStrategy = reader.Ref<ConditionStrategyBase>(*it);
}

bool ConditionGroup::EvaluateConditions(const ConditionParameters& parameters) {
  if (!conditionStrategy) {
    engine::Debug::LogError("Condition group '" + name() + "' has no strategy", this);
    return false;
  }
  return conditionStrategy->EvaluateConditions(conditions, parameters);
}

}  // namespace Core
