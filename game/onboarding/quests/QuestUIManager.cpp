/*
 * Watches the key chord each frame and flips the panel. The first flip also builds the rows,
 * asking the registry for its int32_t quests and handing each one to a new row. The registry must
 * be injected before that flip, because the build is tried once.
 */
#include "game/onboarding/quests/QuestUIManager.h"

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/onboarding/quests/QuestManager.h"
#include "game/onboarding/quests/QuestUIItem.h"

namespace QuestSystem {

void QuestUIManager::Construct(IQuestManager* questManager) { _questManager = questManager; }

void QuestUIManager::Update() {
  if (engine::Input::GetKey(engine::KeyCode::Z) && engine::Input::GetKeyDown(engine::KeyCode::X)) Toggle();
}

void QuestUIManager::Toggle() {
  // Uses the flag before it changes, so panel and flag end up equal; without a panel the flag
  // still flips.
  if (_questPanel) _questPanel->SetActive(!isActivePanel);
  isActivePanel = !isActivePanel;
  if (isInitialized) return;
  isInitialized = true;
  InitializeGridByType<int32_t>();
}

template <class T>
void QuestUIManager::InitializeGridByType() {
  if (!_questManager) return;
  const auto quests = _questManager->GetAllQuestsByType<T>();
  if (!quests) return;
  for (IQuest<T>* quest : *quests)
    if (IQuestUIItem* item = CreateGridItem()) item->ContentUpdate(quest);
}

IQuestUIItem* QuestUIManager::CreateGridItem() {
  if (!_gridUiItem) return nullptr;
  engine::GameObject* row = _gridUiItem(_gridUiParent);
  if (!row) return nullptr;
  row->transform()->setLocalScale({1, 1, 1});
  return row->GetComponent<QuestUIItem>();
}

}  // namespace QuestSystem
