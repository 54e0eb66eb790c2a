// The analytics service the game reports to: initialisation, design events
// (a name, optionally with a value or with integer fields) and progression
// events (a status and a name). This local one sends nothing anywhere: it
// keeps every event it was given, in order, for tests and tools.
// One per Application (AnalyticsService::Current()).
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Application.h"

namespace engine::analytics {

// Custom fields of a design event, in the order given.
using EventFields = std::vector<std::pair<std::string, int>>;

struct DesignEvent {
  std::string name;
  std::optional<float> value;
  EventFields fields{};
  // Whether the fields may be merged with other fields the service adds.
  bool mergeFields = false;
  bool operator==(const DesignEvent&) const = default;
};

enum class ProgressionStatus { Start = 0, Complete = 1, Fail = 2 };

struct ProgressionEvent {
  ProgressionStatus status = ProgressionStatus::Start;
  std::string name;
  bool operator==(const ProgressionEvent&) const = default;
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
  void NewDesignEvent(std::string name, EventFields fields, bool mergeFields) {
    events_.push_back({std::move(name), std::nullopt, std::move(fields), mergeFields});
  }
  void NewProgressionEvent(ProgressionStatus status, std::string name) {
    progressionEvents_.push_back({status, std::move(name)});
  }

  const std::vector<DesignEvent>& sentEvents() const { return events_; }
  const std::vector<ProgressionEvent>& sentProgressionEvents() const { return progressionEvents_; }

 private:
  int initializeCalls_ = 0;
  std::vector<DesignEvent> events_;
  std::vector<ProgressionEvent> progressionEvents_;
};

}  // namespace engine::analytics
