// Runs its authored calls once, when it first starts, provided the scene has
// a spotlight overlay: a piece made after its step became active (the
// barracks placed for the onboarding) opens its spotlight this way.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace Global::Tutorial {

class TutorialObjectAutoEventTrigger : public engine::MonoBehaviour {
 public:
  // Authored.
  std::vector<std::function<void()>> calls;

 protected:
  void Start() override;
};

}  // namespace Global::Tutorial
