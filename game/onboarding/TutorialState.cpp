/*
 * Fills steps and step lists from JSON by key. Steps are plain data with no asset references to
 * resolve, so the list leaves its reader unused.
 */
#include "game/onboarding/TutorialState.h"

#include "engine/platform/Json.h"

namespace Global::Tutorial {

void TutorialState::FromJson(const engine::Json& json) {
  engine::json::Read(json, "index", index);
  engine::json::Read(json, "stateInfo", stateInfo);
}

void TutorialStateList::Read(const engine::Json& json, engine::AssetReader& reader) {
  (void)reader;
  engine::json::Read(json, "tutorialStates", tutorialStates);
}

}  // namespace Global::Tutorial
