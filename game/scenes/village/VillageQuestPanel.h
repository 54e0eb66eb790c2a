// The village's quest panel, hidden until Z+X (QuestUIManager), and the
// quest tester while the map-data debugger is on.
#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
namespace QuestSystem {
class QuestUIManager;
}

namespace Scenes {

// The panel under the canvas, its rows made from the quest row template.
QuestSystem::QuestUIManager* AddQuestPanel(engine::GameObject* canvas);
// The tester, when the test settings ask for the map-data debugger.
void AddQuestTester(engine::Scene& scene);

}  // namespace Scenes
