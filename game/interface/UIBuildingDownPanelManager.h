// The building action bar at the bottom of the village screen. It opens for
// the building the village names (OnOpenBuildingDownPanel) and closes on
// OnCloseBuildingDownPanel and whenever any panel opens. For an obstacle it
// offers the remove button while no removal runs and the cancel-removal
// button while one does (neither for the ruined tower); they raise the
// obstacle requests on the building-button hub with the building's data.
// For other buildings it offers the upgrade button while the building is
// idle, and the gem finish and the cancel while a construction or an upgrade
// runs. Both of those act at once: the finish spends the gems priced from the
// seconds left; the cancel gives half the price back.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/common/BuildingCategory.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Canvas;
class Text;
}  // namespace ui
}  // namespace engine

namespace Global::Data {
class BuildingDynamicDataProvider;
class GameDataContainer;
class GemDataProvider;
}  // namespace Global::Data

namespace InVillage {
class InVillageBuildingsUpgradeAction;
class UIButtonActionManager;
class UIBuildingButtonActionManager;
class VillageCurrencyManager;
class VillageWorkerSystemManager;
namespace Map {
class GameGrid;
}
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
                 InVillage::UIButtonActionManager* uiButtonActionManager,
                 Global::Data::GameDataContainer* gameDataContainer,
                 InVillage::InVillageBuildingsUpgradeAction* inVillageBuildingsUpgradeAction,
                 InVillage::VillageCurrencyManager* villageCurrencyManager,
                 InVillage::VillageWorkerSystemManager* villageWorkerSystemManager, InVillage::Map::GameGrid* gameGrid);

  void OpenPanel(SharedData* sharedData);
  void ClosePanel();
  void RemoveObstacleButtonOnClick();
  void CancelRemoveObstacleButtonOnClick();
  // Opens the building panel: in its upgrade form, or its process form while an upgrade runs.
  void UpgradeButtonOnClick();
  // Finishes the running construction or upgrade for gems.
  void UpgradeEndButtonOnClick();
  // Cancels the running construction (the building goes) or upgrade, for half its price back.
  void UpgradeCancelButtonOnClick();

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
  engine::ui::Button* upgradeButton = nullptr;
  engine::ui::Button* upgradeEndButton = nullptr;
  engine::ui::Button* upgradeCancelButton = nullptr;
  // The gem finish's label, which carries its price.
  engine::ui::Text* gemCountText = nullptr;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Unsubscribe();
  // Another building of the shown kind finished a job: the shown one may be it.
  void RefreshFor(Global::Data::BuildingCategory category, int type);
  void CancelConstruction(SharedData* sharedData);
  void WriteMap();
  static void ShowButton(engine::ui::Button* button, bool show);

  InVillage::UIBuildingButtonActionManager* _uiBuildingButtonActionManager = nullptr;
  InVillage::UIButtonActionManager* _uiButtonActionManager = nullptr;
  InVillage::InVillageBuildingsUpgradeAction* _inVillageBuildingsUpgradeAction = nullptr;
  InVillage::VillageCurrencyManager* _villageCurrencyManager = nullptr;
  InVillage::VillageWorkerSystemManager* _villageWorkerSystemManager = nullptr;
  InVillage::Map::GameGrid* _gameGrid = nullptr;
  engine::WeakRef<Global::Data::GemDataProvider> _gemDataProvider;
  engine::WeakRef<Global::Data::BuildingDynamicDataProvider> _buildingDynamicDataProvider;
  engine::WeakRef<InVillage::Buildings::VillageBuilding> _building;
  std::vector<engine::Subscription> _subscriptions;
  std::vector<engine::Subscription> _buttonSubscriptions;
};

// The gem finish's label for a price.
std::string GemFinishLabel(int gems);

// What finishing the building's job with gems costs now, from the seconds it
// has left at the call: its upgrade's when one runs, else its construction's.
// The query itself ends an upgrade whose time is out (then neither runs).
struct RunningJobPrice {
  bool building = false;
  bool upgrading = false;
  int gems = 0;
};
RunningJobPrice PriceRunningJob(InVillage::Buildings::BuildingSharedData& shared);

}  // namespace InGameUI
