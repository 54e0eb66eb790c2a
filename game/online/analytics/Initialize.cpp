/*
 * Marks its object to survive scene loads in Awake, which runs before Start initializes the
 * analytics service.
 */
#include "game/online/analytics/Initialize.h"

#include "engine/analytics/AnalyticsService.h"
#include "engine/core/GameObject.h"

namespace AnalyticsManager {

void Initialize::Awake() { engine::GameObject::DontDestroyOnLoad(gameObject()); }

void Initialize::Start() { engine::analytics::AnalyticsService::Current().Initialize(); }

}  // namespace AnalyticsManager
