// Registers the onboarding's data-asset classes under their type names, for
// assets loaded from data/. Safe to call more than once.
#pragma once

namespace Global::Tutorial {

void RegisterOnboardingAssetTypes();

}  // namespace Global::Tutorial
