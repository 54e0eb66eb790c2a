// The tutorial's own town hall and cannon.
#pragma once

#include <vector>

#include "engine/platform/JsonFwd.h"
#include "game/data/static/BuildingCommonContentStaticData.h"
#include "game/data/static/DefenceBuildingStaticData.h"
#include "game/data/types/BuildingKinds.h"

namespace Global::Data {

// One onboarding building: its kind, the common building values and a single defence record in
// place of a level list. The town hall kind has a defence record too, as the type is shared.
struct OnboardingBuildingStaticDataContent {
  // A default-built row counts as the town hall until its kind is read.
  BuildingOnboarding buildingOnboarding = BuildingOnboarding::TownHallOnboarding;
  BuildingCommonContentStaticData commonContent;
  DefenceBuildingLevelData defenceBuildingData;

  void FromJson(const engine::Json& json);
};

struct OnboardingBuildingStaticData {
  std::vector<OnboardingBuildingStaticDataContent> onboardingBuildingStaticDataContent;

  void FromJson(const engine::Json& json);
};

}  // namespace Global::Data
