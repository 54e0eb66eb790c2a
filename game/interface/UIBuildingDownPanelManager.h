// The building action bar at the bottom of the village screen. It opens for
// the building the village names (OnOpenBuildingDownPanel) and closes on
// OnCloseBuildingDownPanel and whenever any panel opens. For an obstacle it
// offers the remove button while no removal runs and the cancel-removal
// button while one does (neither for the ruined tower); they raise the
// obstacle requests on the building-button hub with the building's data.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Canvas;
class Text;
}  // namespace ui
}  // namespace engine

namespace InVillage {
class UIButtonActionManager;
class UIBuildingButtonActionManager;
namespace Buildings {
class BuildingSharedData;
class VillageBuilding;
}  // namespace Buildings
}  // namespace InVillage

namespace InGameUI {

class UIBuildingDownPanelManager : public engine::MonoBehaviour {
 public:
  using SharedData = InVillage::Buildings::BuildingSharedData;

  // The obstacle kind that offers no removal.
  static constexpr int kRuinedTowerType = 15;

  void Construct(InVillage::UIBuildingButtonActionManager* uiBuildingButtonActionManager,
                 InVillage::UIButtonActionManager* uiButtonActionManager);

  void OpenPanel(SharedData* sharedData);
  void ClosePanel();
  void RemoveObstacleButtonOnClick();
  void CancelRemoveObstacleButtonOnClick();

  bool IsOpen() const;
  // The building the bar is open for; none once it is closed or the building went.
  SharedData* Current() const;

  // Builds the bar (hidden) under a canvas.
  static UIBuildingDownPanelManager* CreateOn(engine::GameObject* canvas);

  // Authored.
  engine::GameObject* panel = nullptr;
  engine::ui::Text* titleText = nullptr;
  engine::ui::Button* removeButton = nullptr;
  engine::ui::Button* cancelRemoveButton = nullptr;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Unsubscribe();
  static void ShowButton(engine::ui::Button* button, bool show);

  InVillage::UIBuildingButtonActionManager* _uiBuildingButtonActionManager = nullptr;
  InVillage::UIButtonActionManager* _uiButtonActionManager = nullptr;
  engine::WeakRef<InVillage::Buildings::VillageBuilding> _building;
  std::vector<engine::Subscription> _subscriptions;
  std::vector<engine::Subscription> _buttonSubscriptions;
};

}  // namespace InGameUI
