// The battle's onboarding: it puts the spotlight on the first soldier button
// of the deploy bar once the bar has one, and passes a step for every
// soldier sent. Its panel goes at the battle's end, when the tutorial
// finishes, or at once when the tutorial is already over.
#pragma once

#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
namespace ui {
class RectTransform;
}
}  // namespace engine
namespace Global::Data {
class GameDataContainer;
}
namespace WarZone {
class WarZoneFinishController;
class WarZoneSoldierInputActionManager;
}  // namespace WarZone

namespace Global::Tutorial {

class TutorialDataProvider;

class TutorialManagementWarZone : public engine::MonoBehaviour {
 public:
  void Construct(WarZone::WarZoneSoldierInputActionManager* actionManager,
                 WarZone::WarZoneFinishController* finishController,
                 Global::Data::GameDataContainer* gameDataContainer);

  // The child of a soldier button whose image gives the hole's shape.
  static constexpr size_t kMaskImageChild = 4;

  // Authored.
  TutorialDataProvider* tutorialDataProvider = nullptr;
  engine::GameObject* mainPanel = nullptr;
  // The deploy bar; its children are the soldier buttons in deck order.
  engine::ui::RectTransform* soldiersContent = nullptr;
  engine::Vector2 size{0, 0};
  engine::Vector2 offset{0, 0};

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void RemovePanel();
  engine::Routine FindFirstSoldier();
  void PlaceOnFirstSoldier();

  WarZone::WarZoneSoldierInputActionManager* _soldierInputActionManager = nullptr;
  WarZone::WarZoneFinishController* _finishController = nullptr;
  engine::Subscription _soldierSent;
  engine::Subscription _battleEnd;
  engine::Subscription _tutorialFinished;
  engine::RoutineHandle _search;
  static constexpr float _waitReFindTime = 0.1f;
  bool _panelRemoved = false;
};

}  // namespace Global::Tutorial
