// The first scene's analytics starter: keeps itself across scene loads and
// starts the analytics service when it starts (no platform here asks for
// tracking authorization first).
#pragma once

#include "engine/core/Component.h"

namespace AnalyticsManager {

class Initialize final : public engine::MonoBehaviour {
 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace AnalyticsManager
