// The village's bus events: building requirement results, experience gains
// and the villagers' homecoming.
#pragma once

#include <cstdint>

#include "game/common/ConditionResult.h"
#include "game/core/events/IEvent.h"

namespace Events {

// A reference event: every handler sees the same result.
class InVillageBuildingUpgradeEvent : public ReferenceEvent {
 public:
  InVillageBuildingUpgradeEvent(const InVillage::ConditionResult& conditionResult, int32_t UniqueId)
      : ConditionResult(conditionResult), BuildingUniqueId(UniqueId) {}

  InVillage::ConditionResult ConditionResult;  // copied in
  int32_t BuildingUniqueId = 0;
};

struct ExperienceEvent : ValueEvent {
  ExperienceEvent() = default;
  explicit ExperienceEvent(int32_t experience) : Experince(experience) {}

  int32_t Experince = 0;  // the field's name is spelled so
};

struct VillagersHomecomingEvent : ValueEvent {};

}  // namespace Events
