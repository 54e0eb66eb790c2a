/*
 * Finds the analytics service that belongs to the current application.
 */
#include "engine/analytics/AnalyticsService.h"

namespace engine::analytics {

AnalyticsService& AnalyticsService::Current() { return Application::Current().Service<AnalyticsService>(); }

}  // namespace engine::analytics
