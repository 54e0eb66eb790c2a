/*
 * Converts the progress record to and from a flat JSON object; both directions use the same two
 * keys, so a saved record reads back unchanged.
 */
#include "game/onboarding/TutorialData.h"

#include "engine/platform/Json.h"

namespace Global::Tutorial {

engine::Json TutorialData::ToJson() const {
  engine::Json json = engine::Json::object();
  json["tutorialFinished"] = tutorialFinished;
  json["activeStateIndex"] = activeStateIndex;
  return json;
}

void TutorialData::FromJson(const engine::Json& json) {
  engine::json::Read(json, "tutorialFinished", tutorialFinished);
  engine::json::Read(json, "activeStateIndex", activeStateIndex);
}

}  // namespace Global::Tutorial
