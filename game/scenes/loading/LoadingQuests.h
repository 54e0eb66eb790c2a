// The player's level follows the experience for the whole run: the quest
// system's experience handler sits with the project-wide services.
#pragma once

namespace engine {
class GameObject;
namespace di {
class Container;
}
}  // namespace engine

namespace Scenes {

void AddQuestLevels(engine::GameObject* root);
// Binds the quest registry (its installer asset) into the project container.
void InstallQuests(engine::di::Container& container);

}  // namespace Scenes
