/*
 * Loads the quest system's assets by path and hands them to their users: an experience handler on
 * a new child object, and an installer that binds into the given container. The two functions
 * share no state and can be called independently.
 */
#include "game/scenes/loading/LoadingQuests.h"

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Assets.h"
#include "game/data/DataPaths.h"
#include "game/data/static/LevelDataContainer.h"
#include "game/online/data/DataAssetTypes.h"
#include "game/online/data/IntegerData.h"
#include "game/onboarding/quests/ExperienceEventHandler.h"
#include "game/onboarding/quests/QuestAssetTypes.h"
#include "game/onboarding/quests/QuestManager.h"

namespace Scenes {

void AddQuestLevels(engine::GameObject* root) {
  auto* object = engine::GameObject::Create("QuestLevels", root->transform());
  auto* levels = object->AddComponent<QuestSystem::ExperienceEventHandler>();
  // The scalar data's own experience handler loads from this same path, so both work from one
  // authored value.
  levels->_experienceData = engine::Resources::Load<DataSystem::IntegerData>(DataSystem::ExperienceDataPath);
  levels->_levelData = engine::Resources::Load<DataSystem::IntegerData>(DataSystem::LevelDataPath);
  levels->_levelDataContainer =
      engine::Resources::Load<Global::Data::LevelDataContainer>(Global::Data::DataPaths::LevelDataContainerPath);
}

// A missing installer is logged and start-up goes on, with the container left without the quest
// bindings.
void InstallQuests(engine::di::Container& container) {
  if (auto* installer =
          engine::Resources::Load<QuestSystem::QuestManagerInstaller>(QuestSystem::QuestManagerInstallerPath))
    installer->InstallBindings(container);
  else
    engine::Debug::LogError(std::string("The quest registry's installer '") + QuestSystem::QuestManagerInstallerPath +
                            "' cannot be loaded");
}

}  // namespace Scenes
