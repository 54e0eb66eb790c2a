// A clean process with an Application, preferences in a fresh folder, the
// data path on the repository's data/ folder, every log level written, and
// helpers that make values, rewards and quests in code.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Console.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/logging/LogSystem.h"
#include "game/data/DataAssetTypes.h"
#include "game/onboarding/OnboardingAssetTypes.h"
#include "game/onboarding/quests/BaseQuest.h"
#include "game/onboarding/quests/QuestRewards.h"
#include "game/online/data/DataAssetTypes.h"
#include "game/online/data/IntegerData.h"
#include "tests/support/SteppedAppTest.h"
#include "tests/support/TempFolder.h"

// The constructor sets the paths and registers the asset types before a test body creates
// anything, and the helpers then build named assets in the current asset database. They hand back
// raw pointers that this class does not delete.
class QuestFixture : public SteppedAppTest {
 protected:
  QuestFixture() {
    engine::Paths::SetPersistentDataPath(prefsFolder.path());
    engine::Paths::SetDataPath(std::filesystem::path(STOCKADE_SOURCE_DIR) / "data");
    Global::Data::RegisterDataAssetTypes();
    Global::Tutorial::RegisterOnboardingAssetTypes();
    DataSystem::RegisterScalarDataAssetTypes();
    Core::LogSystem::SetActiveLevelsForTests({Core::LogLevel::Info, Core::LogLevel::Warning, Core::LogLevel::Error});
  }

  template <class V>
  V* Value(const std::string& name) {
    return engine::AssetDatabase::Current().Create<V>(name);
  }
  // The name does more than label the asset: a claim is stored as a device preference under it, so
  // rewards that must be claimed apart need different names.
  QuestSystem::QuestExpReward* Reward(const std::string& name, int32_t experience, DataSystem::IntegerData* data) {
    auto* reward = engine::AssetDatabase::Current().Create<QuestSystem::QuestExpReward>(name);
    reward->_rewardExperience = experience;
    reward->_experienceData = data;
    return reward;
  }
  // Callers spell out Q and T, since a braced goal list cannot be deduced, while V follows from
  // the value. The title also names the asset, and "Upgrade" gives the description "Upgrade
  // description". The goals are in place before the quest is bound to its value.
  template <class Q, class T, class V>
  Q* Quest(V* value, std::vector<QuestSystem::QuestRewardData<T>> goals, const std::string& title = "Title") {
    auto* quest = engine::AssetDatabase::Current().Create<Q>(title);
    quest->Title = title;
    quest->Description = title + " description";
    quest->_questGoal = std::move(goals);
    quest->SetDataType(value);
    return quest;
  }

  TempFolder prefsFolder;
  engine::ConsoleCapture console;
};
