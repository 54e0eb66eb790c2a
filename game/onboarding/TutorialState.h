// One authored onboarding step. Its number, not its place in the list, is
// what the scene pieces compare against; the note is for the authors only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/Assets.h"
#include "engine/platform/JsonFwd.h"

namespace Global::Tutorial {

struct TutorialState {
  int32_t index = 0;
  std::string stateInfo;

  // "index", "stateInfo"; a missing key keeps its value.
  void FromJson(const engine::Json& json);
};

// The authored list of steps, in order (data/Onboarding/).
class TutorialStateList final : public engine::ScriptableObject {
 public:
  // "tutorialStates": a list of {index, stateInfo}.
  void Read(const engine::Json& json, engine::AssetReader& reader) override;

  std::vector<TutorialState> tutorialStates;
};

}  // namespace Global::Tutorial
