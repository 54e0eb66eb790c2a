/*
 * Answers condition checks through a held evaluator, which Construct supplies and Start replaces.
 */
#include "game/core/conditions/ConditionEvaluatorComponent.h"

#include <utility>

namespace Core {

void ConditionEvaluatorComponent::Construct(std::shared_ptr<ConditionEvaluator> conditionEvaluator) {
  _conditionEvaluator = std::move(conditionEvaluator);
}

bool ConditionEvaluatorComponent::EvaluateConditions(const ConditionParameters& parameters) const {
  return _conditionEvaluator ? _conditionEvaluator->Evaluate(parameters) : false;
}

void ConditionEvaluatorComponent::Start() {
  // An evaluator given to Construct counts only until this point; afterwards the authored group
  // decides.
  _conditionEvaluator = std::make_shared<ConditionEvaluator>(conditionGroup);
}

}  // namespace Core
