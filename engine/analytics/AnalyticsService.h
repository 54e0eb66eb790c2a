// The analytics service the game reports to: initialisation and design
// events (a name, optionally with a value). This local one sends nothing
// anywhere: it keeps every event it was given, in order, for tests and tools.
// One per Application (AnalyticsService::Current()).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"

namespace engine::analytics {

struct DesignEvent {
  std::string name;
  std::optional<float> value;
  bool operator==(const DesignEvent&) const = default;
};

class AnalyticsService final : public ApplicationService {
 public:
  static AnalyticsService& Current();

  // Ready at once.
  void Initialize() { ++initializeCalls_; }
  bool isInitialized() const { return initializeCalls_ > 0; }
  int initializeCalls() const { return initializeCalls_; }

  void NewDesignEvent(std::string name) { events_.push_back({std::move(name), std::nullopt}); }
  void NewDesignEvent(std::string name, float value) { events_.push_back({std::move(name), value}); }

  const std::vector<DesignEvent>& sentEvents() const { return events_; }

 private:
  int initializeCalls_ = 0;
  std::vector<DesignEvent> events_;
};

}  // namespace engine::analytics
