// The onboarding's state: the authored step list and the saved record (the
// tutorial item of the local save). One instance serves the village and the
// battle for the whole process. Every step change raises OnDataUpdated once,
// so that the save rewrites the file.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/platform/Assets.h"
#include "game/data/save/LocalDataProviderAsset.h"
#include "game/onboarding/TutorialData.h"
#include "game/onboarding/TutorialState.h"

namespace Global::Tutorial {

class TutorialDataProvider final : public GameDataLocalSystem::LocalDataProviderAsset {
 public:
  std::string GetDataJson() const override;
  void LoadDataJson(const std::string& data) override;
  // A new record: the first step, not finished.
  void CreateCleanData() override;

  // The step at the active position; none outside the list (finished, or
  // moved past it).
  const TutorialState* GetActiveState() const { return GetState(tutorialData.activeStateIndex); }
  // The step at that position; none outside the list.
  const TutorialState* GetState(int index) const;
  // Numbers each step by its position (an authoring aid).
  void UpdateStateIndexes();
  // The next position: OnStateChange while it is in the list, else the
  // record is finished and OnTutorialFinished is raised; then OnDataUpdated.
  // The index has no upper bound: on a finished record it rises again.
  void PassState();
  // Makes position `i` active (no range check, the finished flag stays),
  // then OnStateChange and OnDataUpdated.
  void UpdateStateManuel(int i);

  bool TutorialFinished() const { return tutorialData.tutorialFinished; }
  const Global::Tutorial::TutorialData& TutorialData() const { return tutorialData; }

  engine::Event<>& OnStateChange() { return onStateChange_; }
  engine::Event<>& OnTutorialFinished() { return onTutorialFinished_; }

  // "tutorialStates": a TutorialStateList reference (or inline), copied;
  // "tutorialData" (optional).
  void Read(const engine::Json& json, engine::AssetReader& reader) override;

  std::vector<TutorialState> tutorialStates;

 private:
  Global::Tutorial::TutorialData tutorialData;
  engine::Event<> onStateChange_;
  engine::Event<> onTutorialFinished_;
};

}  // namespace Global::Tutorial
