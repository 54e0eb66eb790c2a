// The tutorial item of the local save: holds the onboarding's saved record.
// The onboarding raises OnDataUpdated after each state change so that the
// save rewrites the file.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/platform/Assets.h"
#include "game/data/save/LocalDataProviderAsset.h"
#include "game/onboarding/TutorialData.h"

namespace Global::Tutorial {

class TutorialDataProvider final : public GameDataLocalSystem::LocalDataProviderAsset {
 public:
  std::string GetDataJson() const override;
  void LoadDataJson(const std::string& data) override;
  // A new record: the first step, not finished.
  void CreateCleanData() override;

  bool TutorialFinished() const { return tutorialData.tutorialFinished; }
  const Global::Tutorial::TutorialData& TutorialData() const { return tutorialData; }

  // "tutorialData" (optional).
  void Read(const engine::Json& json, engine::AssetReader& reader) override;

 private:
  Global::Tutorial::TutorialData tutorialData;
};

}  // namespace Global::Tutorial
