// The onboarding's saved progress: whether it is finished and which step is
// active. A new record is the first step, not finished.
#pragma once

#include <cstdint>

#include "engine/platform/JsonFwd.h"

namespace Global::Tutorial {

struct TutorialData {
  bool tutorialFinished = false;
  int32_t activeStateIndex = 0;

  // {"tutorialFinished":..,"activeStateIndex":..}.
  engine::Json ToJson() const;
  // A missing key keeps its value.
  void FromJson(const engine::Json& json);
};

}  // namespace Global::Tutorial
