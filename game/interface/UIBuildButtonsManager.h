// The accept and cancel widget of a newly bought building. The movement part
// opens it when the building is spawned for placement; accept confirms the
// placement (a blocked footprint keeps the widget and logs "Bu alan dolu!"),
// cancel abandons the building. The widget sits on its own overlay canvas and
// follows its building on screen while it shows.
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

  // Builds the widget on `building` (hidden), wired to its movement part.
  static UIBuildButtonsManager* CreateOn(engine::GameObject* building,
                                         InVillage::Buildings::VillageBuildingMovementController* movement);

  // Authored.
  engine::GameObject* buttonsPanel = nullptr;
  engine::ui::Button* acceptButton = nullptr;
  engine::ui::Button* cancelButton = nullptr;
  InVillage::Buildings::VillageBuildingMovementController* movementController = nullptr;
  // Screen pixels below the building's point.
  float screenOffsetY = -60.0f;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  void Hide();
  void FollowBuilding();

  InVillage::MapInputAction* _mapInputAction = nullptr;
  std::vector<engine::Subscription> _subscriptions;
};

}  // namespace InGameUI
