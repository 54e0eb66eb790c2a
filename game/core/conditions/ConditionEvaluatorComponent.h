// A scene component that evaluates its authored group. It is injected with an
// evaluator and, when it starts, switches to one for its own group.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "game/core/conditions/ConditionEvaluator.h"

namespace Core {

class ConditionEvaluatorComponent : public engine::MonoBehaviour {
 public:
  void Construct(std::shared_ptr<ConditionEvaluator> conditionEvaluator);
  // False while it has no evaluator.
  bool EvaluateConditions(const ConditionParameters& parameters) const;

  ConditionGroup* conditionGroup = nullptr;  // authored

 protected:
  void Start() override;

 private:
  std::shared_ptr<ConditionEvaluator> _conditionEvaluator;
};

}  // namespace Core
