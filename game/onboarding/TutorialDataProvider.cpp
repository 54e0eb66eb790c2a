#include "game/onboarding/TutorialDataProvider.h"

#include "game/data/save/LocalDataJson.h"

namespace Global::Tutorial {

std::string TutorialDataProvider::GetDataJson() const { return engine::json::Dump(tutorialData.ToJson()); }

void TutorialDataProvider::LoadDataJson(const std::string& data) {
  Global::Tutorial::TutorialData parsed;
  parsed.FromJson(GameDataLocalSystem::LocalDataJson::ParseRecord(data));
  tutorialData = parsed;
}

void TutorialDataProvider::CreateCleanData() { tutorialData = Global::Tutorial::TutorialData{}; }

void TutorialDataProvider::Read(const engine::Json& json, engine::AssetReader& reader) {
  (void)reader;
  engine::json::Read(json, "tutorialData", tutorialData);
}

}  // namespace Global::Tutorial
