// The accept and cancel widget of a newly bought building. The movement part
// opens it when the building is spawned for placement; accept confirms the
// placement (a blocked footprint keeps the widget and logs "Bu alan dolu!"),
// cancel abandons the building. The widget sits on its own overlay canvas and
// follows its building on screen while it shows. A template's widget is built
// the first time it opens, and its manager is enabled only while it shows:
// most buildings of a village never show it.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/interface/services/IBuildButtons.h"
#include "engine/core/Event.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace InVillage {
class MapInputAction;
namespace Buildings {
class VillageBuildingMovementController;
}
}  // namespace InVillage

namespace InGameUI {

class UIBuildButtonsManager : public engine::MonoBehaviour, public IBuildButtons {
 public:
  void Construct(InVillage::MapInputAction* mapInputAction);

  // Shows the buttons panel.
  void OpenEditPanel() override;
  void AcceptButtonOnClick();
  void CancelButtonOnClick();
  bool IsOpen() const;
  // The two buttons, for the tutorial's pointer guidance; the widget is built if it was not yet.
  engine::ui::Button* AcceptEventTrigger();
  engine::ui::Button* CancelEventTrigger();

  // Adds the manager to `building`, wired to its movement part; its widget is
  // built on `building` when it first opens.
  static UIBuildButtonsManager* CreateOn(engine::GameObject* building,
                                         InVillage::Buildings::VillageBuildingMovementController* movement);

  // Authored.
  engine::GameObject* buttonsPanel = nullptr;
  engine::ui::Button* acceptButton = nullptr;
  engine::ui::Button* cancelButton = nullptr;
  InVillage::Buildings::VillageBuildingMovementController* movementController = nullptr;
  // Screen pixels below the building's point.
  float screenOffsetY = -60.0f;
  // Called with the widget's canvas object once the widget is built.
  void (*onWidgetBuilt)(engine::GameObject* canvasObject) = nullptr;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  void Hide();
  void FollowBuilding();
  void BuildWidget();
  void WireButtons();

  InVillage::MapInputAction* _mapInputAction = nullptr;
  std::vector<engine::Subscription> _subscriptions;
  bool _wired = false;
  bool _lazyWidget = false;
  // Enabled (so ticking) only while the widget shows: the form CreateOn makes.
  bool _tickWhileOpen = false;
};

}  // namespace InGameUI
