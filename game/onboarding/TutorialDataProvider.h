// The tutorial item of the local save: holds the onboarding's saved record.
// The onboarding raises OnDataUpdated after each state change so that the
// save rewrites the file.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/platform/Assets.h"
#include "game/data/save/ILocalDataProvider.h"
#include "game/onboarding/TutorialData.h"

namespace Global::Tutorial {

class TutorialDataProvider final : public engine::ScriptableObject,
                                   public GameDataLocalSystem::ILocalDataProvider {
 public:
  engine::Event<>& OnDataUpdated() override { return onDataUpdated_; }
  std::string GetDataJson() const override;
  void Initialize() override {}
  void LoadDataJson(const std::string& data) override;
  // A new record: the first step, not finished.
  void CreateCleanData() override;
  void RemoveListeners() override {}

  bool TutorialFinished() const { return tutorialData.tutorialFinished; }
  const Global::Tutorial::TutorialData& TutorialData() const { return tutorialData; }

  // "tutorialData" (optional).
  void Read(const engine::Json& json, engine::AssetReader& reader) override;

 private:
  Global::Tutorial::TutorialData tutorialData;
  engine::Event<> onDataUpdated_;
};

}  // namespace Global::Tutorial
