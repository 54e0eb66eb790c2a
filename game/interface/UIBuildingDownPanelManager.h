// The building action bar at the bottom of the village screen. It opens for
// the building the village names (OnOpenBuildingDownPanel) and closes on
// OnCloseBuildingDownPanel and whenever any panel opens. For an obstacle it
// offers the remove button (with the removal's price) while no removal runs
// and the cancel-removal button while one does (neither for the ruined
// tower); they raise the obstacle requests on the building-button hub.
// Other buildings get the buttons of their kind's entry in the authored list
// (info, upgrade, barracks, laboratory, army camp, collect, deck), the
// upgrade only while the building is idle, and the gem finish and the cancel
// while a construction or an upgrade runs. Those two act at once: the finish
// spends the gems priced from the seconds left; the cancel gives half the
// price back. A kind with no entry gets no buttons. Every other button is a
// request on the village's hubs.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/common/BuildingCategory.h"
#include "game/interface/UIBuildingDownPanelButtonListData.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Canvas;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace Global::Data {
class BuildingDynamicDataProvider;
class CurrencySpriteDataProvider;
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

  void OpenBuildingPanel(SharedData* sharedData);
  void CloseBuildingPanel();

  void InfoButtonOnClick();
  // Opens the building panel: in its upgrade form, or its process form while an upgrade runs.
  void UpgradeButtonOnClick();
  void BarracksButtonOnClick();
  void LaboratoryButtonOnClick();
  void ArmyButtonOnClick();
  void CollectButtonOnClick();
  void RemoveButtonOnClick();
  void CloseRemoveButtonOnClick();
  // Finishes the running construction or upgrade for gems.
  void UpgradeEndButtonOnClick();
  // Cancels the running construction (the building goes) or upgrade, for half its price back.
  void UpgradeCancelButtonOnClick();
  // Opens the deck panel through the panel hub.
  void DeckButtonOnClick();

  bool IsOpen() const;
  // The building the bar is open for; none once it is closed or the building went.
  SharedData* Current() const;

  // Builds the bar (hidden) under a canvas, with the authored button list of data/.
  static UIBuildingDownPanelManager* CreateOn(engine::GameObject* canvas);

  // Authored.
  engine::GameObject* panel = nullptr;
  engine::ui::Text* buildingNameAndLevelText = nullptr;
  engine::ui::Button* infoButton = nullptr;
  engine::ui::Button* upgradeButton = nullptr;
  engine::ui::Button* barracksButton = nullptr;
  engine::ui::Button* laboratoryButton = nullptr;
  engine::ui::Button* armyButton = nullptr;
  engine::ui::Button* collectButton = nullptr;
  engine::ui::Button* removeButton = nullptr;
  engine::ui::Button* closeRemoveButton = nullptr;
  engine::ui::Button* upgradeEndButton = nullptr;
  engine::ui::Button* upgradeCancelButton = nullptr;
  engine::ui::Button* deckButton = nullptr;
  const Global::Data::CurrencySpriteDataProvider* currencySpriteDataProvider = nullptr;
  engine::ui::Image* collectIcon = nullptr;
  engine::ui::Image* obstacleRemoveCostIcon = nullptr;
  engine::ui::Text* obstacleRemoveAmountText = nullptr;
  // The gem finish's label, which carries its price.
  engine::ui::Text* gemCountText = nullptr;
  std::vector<UIBuildingDownPanelButtonListData> uiBuildingDownPanelButtonListData;

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Unsubscribe();
  // Another building of the shown kind finished a job: the shown one may be it.
  void OnBuildingUpgradeEndHandler(Global::Data::BuildingCategory category, int type);
  void OnBuildingBuildEndHandler(Global::Data::BuildingCategory category, int type);
  void OnBuildingGemEndActionHandler(int uniqueId);
  bool ShowsKind(Global::Data::BuildingCategory category, int type) const;
  void OpenObstacle(SharedData* sharedData);
  void HideAllButtons();
  // Lines the shown buttons up along the bar.
  void LayOutButtons();
  void CancelConstruction(SharedData* sharedData);
  void WriteMap();
  static void ShowButton(engine::ui::Button* button, bool show);
  static bool Shown(const engine::ui::Button* button);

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
