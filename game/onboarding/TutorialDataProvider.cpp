/*
 * Keeps the position in the step list and moves it, raising events for the scene pieces and the
 * save. Loading and clearing replace the record without raising events; PassState and
 * UpdateStateManuel change it first and then raise, so a handler that asks for the active step
 * already sees the new one.
 */
#include "game/onboarding/TutorialDataProvider.h"

#include "engine/platform/Json.h"
#include "game/data/save/LocalDataJson.h"

namespace Global::Tutorial {

std::string TutorialDataProvider::GetDataJson() const { return engine::json::Dump(tutorialData.ToJson()); }

void TutorialDataProvider::LoadDataJson(const std::string& data) {
  // Parsed into a fresh record, so a key missing from the text gives the default, not the value
  // held before.
  Global::Tutorial::TutorialData parsed;
  parsed.FromJson(GameDataLocalSystem::LocalDataJson::ParseRecord(data));
  tutorialData = parsed;
}

void TutorialDataProvider::CreateCleanData() { tutorialData = Global::Tutorial::TutorialData{}; }

const TutorialState* TutorialDataProvider::GetState(int index) const {
  // The sign is tested before the cast, since a negative int turned into size_t would be a huge
  // number.
  if (index < 0 || static_cast<size_t>(index) >= tutorialStates.size()) return nullptr;
  return &tutorialStates[static_cast<size_t>(index)];
}

void TutorialDataProvider::UpdateStateIndexes() {
  for (size_t i = 0; i < tutorialStates.size(); ++i) tutorialStates[i].index = static_cast<int32_t>(i);
}

void TutorialDataProvider::PassState() {
  // With 7 steps, moving from 5 to 6 raises the state change; moving from 6 to 7 leaves the list
  // and finishes the record.
  ++tutorialData.activeStateIndex;
  if (tutorialData.activeStateIndex >= 0 &&
      static_cast<size_t>(tutorialData.activeStateIndex) < tutorialStates.size()) {
    onStateChange_.Invoke();
  } else {
    tutorialData.tutorialFinished = true;
    onTutorialFinished_.Invoke();
  }
  // Comes after the finished flag is set, so whoever writes the record on this event writes the
  // flag too.
  onDataUpdated_.Invoke();
}

void TutorialDataProvider::UpdateStateManuel(int i) {
  tutorialData.activeStateIndex = i;
  onStateChange_.Invoke();
  onDataUpdated_.Invoke();
}

void TutorialDataProvider::Read(const engine::Json& json, engine::AssetReader& reader) {
  auto states = json.find("tutorialStates");
  if (states != json.end() && !states->is_null()) {
    // An array is read in place; anything else is resolved as a reference, and one that does not
    // resolve leaves the steps as they were.
    if (states->is_array()) {
      engine::json::Read(json, "tutorialStates", tutorialStates);
    } else if (auto* list = reader.Ref<TutorialStateList>(*states)) {
      tutorialStates = list->tutorialStates;
    }
  }
  engine::json::Read(json, "tutorialData", tutorialData);
}

}  // namespace Global::Tutorial
