/*
 * Fills the onboarding rows from JSON, each with its kind, the common building values and one
 * defence level record. The quoted keys must match those in the data.
 */
#include "game/data/static/OnboardingBuildingStaticData.h"

#include "engine/platform/Json.h"

namespace Global::Data {

void OnboardingBuildingStaticDataContent::FromJson(const engine::Json& json) {
  engine::json::Read(json, "buildingOnboarding", buildingOnboarding);
  engine::json::Read(json, "commonContent", commonContent);
  engine::json::Read(json, "defenceBuildingData", defenceBuildingData);
}

void OnboardingBuildingStaticData::FromJson(const engine::Json& json) {
  engine::json::Read(json, "onboardingBuildingStaticDataContent", onboardingBuildingStaticDataContent);
}

}  // namespace Global::Data
