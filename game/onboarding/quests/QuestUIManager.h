// The quest panel: Z held and X pressed shows or hides it; the first time,
// it makes one row per whole-number quest of the registry, kept from then on.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "game/onboarding/quests/QuestManager.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace QuestSystem {

class IQuestUIItem;

class QuestUIManager final : public engine::MonoBehaviour {
 public:
  // The row template: makes a row (a QuestUIItem) under the parent.
  using GridItem = std::function<engine::GameObject*(engine::Transform*)>;

  // Injection method.
  void Construct(IQuestManager* questManager);

  bool IsActivePanel() const { return isActivePanel; }
  bool IsInitialized() const { return isInitialized; }
  // What the chord does.
  void Toggle();

  GridItem _gridUiItem;
  engine::GameObject* _questPanel = nullptr;
  engine::Transform* _gridUiParent = nullptr;

 protected:
  void Update() override;

 private:
  template <class T>
  void InitializeGridByType();
  IQuestUIItem* CreateGridItem();

  IQuestManager* _questManager = nullptr;
  bool isInitialized = false;
  bool isActivePanel = false;
};

}  // namespace QuestSystem
