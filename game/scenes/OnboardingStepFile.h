// A scene's guided steps as authored data (data/Onboarding/<Scene>VisualSteps.json):
// the ordered steps, each with its pass flags, its building checker and its
// child events by kind name with their fields. The scene hands in the names
// its steps may point at (targets); the guide's bubble ("Bubble") and
// storyteller ("Storyteller", where there is one) are always named.
//
// A file that does not read, an unknown kind, target or flag is refused whole:
// one console error naming the file and the entry, and no step is built, so
// the scene shows no guided steps.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/platform/JsonFwd.h"
#include "game/scenes/OnboardingGuide.h"

namespace engine::ui {
class ScrollRect;
}
namespace Global::Data {
class BuildingDynamicDataProvider;
class BuildingTypeData;
}  // namespace Global::Data
namespace WarZone {
class SoldierSpawnAreaManager;
}

namespace Scenes {

inline constexpr const char* kVillageVisualStepsPath = "Onboarding/VillageVisualSteps";
inline constexpr const char* kWarZoneVisualStepsPath = "Onboarding/WarZoneVisualSteps";

// Something a step file names. A field that takes a target takes given
// kinds (a Button also serves where an object is asked for). The pointers may
// be null (a scene built without that piece); the steps then do what they do
// without it.
struct OnboardingTarget {
  enum class Kind { Object, Button, ScrollView, Building, DeployBar };
  Kind kind = Kind::Object;
  engine::GameObject* object = nullptr;                      // Object; Button (the button on it)
  engine::ui::ScrollRect* scrollRect = nullptr;              // ScrollView
  const Global::Data::BuildingTypeData* building = nullptr;  // Building
  WarZone::SoldierSpawnAreaManager* deployBar = nullptr;     // DeployBar: the battle's deploy buttons
};

using OnboardingTargets = std::map<std::string, OnboardingTarget, std::less<>>;

// What the steps use of the scene besides their targets.
struct OnboardingStepScene {
  OnboardingTargets targets;
  Global::Data::BuildingDynamicDataProvider* map = nullptr;  // the saved village, for building pointers
};

// Builds the steps laid out in `text` into the guide; `fileName` names it in
// messages. False, with the console error and nothing built, when refused.
bool ReadVisualSteps(OnboardingGuide& guide, std::string_view text, std::string_view fileName,
                     const OnboardingStepScene& scene);
// The same for the data file at resource path `path` (<data>/<path>.json).
bool LoadVisualSteps(OnboardingGuide& guide, std::string_view path, const OnboardingStepScene& scene);

}  // namespace Scenes
