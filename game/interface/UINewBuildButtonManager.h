// A build button of one building kind in the build menu: it shows the kind's
// name, picture, description, first-level cost and build time and how many
// the village holds against how many the town hall allows, and locks itself
// by the town-hall creation conditions. A click that passes the lock, the
// builders and the money asks the village to place a new building of the
// kind near the cell under the screen centre and closes the Shop. Nothing is
// paid here; the placement's accept pays. The village's wall chain asks the
// wall's button the same way for a cell of its own.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/interface/services/INewBuildButton.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace Global::Data {
class BuildingDynamicDataProvider;
class BuildingStaticDataWriter;
class BuildingTypeData;
class CurrencySpriteDataProvider;
}  // namespace Global::Data
namespace InVillage {
class InVillageBuildingsUpgradeAction;
class MapInputAction;
class UIButtonActionManager;
class VillageCurrencyManager;
class VillageWorkerSystemManager;
}  // namespace InVillage

namespace InGameUI {

class UINewBuildPanelManager;

class UINewBuildButtonManager : public engine::MonoBehaviour, public INewBuildButton {
 public:
  // Keeps the services and listens for the refreshes: a placement of its kind
  // accepted, a construction or upgrade of its kind cancelled, the town-hall
  // upgrade's end. Heard while hidden too.
  void Construct(InVillage::MapInputAction* mapInputAction, InVillage::UIButtonActionManager* uiButtonActionManager,
                 InVillage::InVillageBuildingsUpgradeAction* upgradeAction,
                 InVillage::VillageCurrencyManager* villageCurrencyManager,
                 InVillage::VillageWorkerSystemManager* villageWorkerSystemManager);

  // The lock, the held/allowed text or the town-hall text, and the look.
  void UpdateButtonCondition();
  // The kind's fixed texts and pictures, then the refresh.
  void Initialize();
  // The click: lock, builders, money, then the cell under the screen centre.
  void ButtonOnClick();
  // The click's checks for a cell the caller chose.
  void BuildManuelBuilding(engine::Vector2Int midPoint) override;

  bool ButtonLocked() const { return _buttonLocked; }
  // A later town-hall level allows more of the kind.
  bool FoundNextCondition() const { return _foundNextCondition; }
  int RequiredTownHallLevel() const { return _requiredTownHallLevel; }
  const Global::Data::BuildingTypeData* TypeData() const { return typeData; }

  // Authored.
  const Global::Data::BuildingTypeData* typeData = nullptr;
  Global::Data::BuildingDynamicDataProvider* dynamicDataProvider = nullptr;
  Global::Data::BuildingStaticDataWriter* staticDataWriter = nullptr;
  // Optional: without it the currency picture keeps its colour.
  const Global::Data::CurrencySpriteDataProvider* currencySpriteDataProvider = nullptr;
  // Authored view parts; any may be missing.
  engine::ui::Text* nameText = nullptr;
  engine::ui::Text* currencyText = nullptr;
  engine::ui::Text* buildTimeText = nullptr;
  engine::ui::Text* buildAmountText = nullptr;
  engine::ui::Text* closedMessageText = nullptr;
  engine::ui::Text* infoMessageText = nullptr;
  engine::ui::Image* buildingImage = nullptr;
  engine::ui::Image* buildingShadow = nullptr;
  engine::ui::Image* currencyImage = nullptr;
  engine::ui::Button* button = nullptr;
  UINewBuildPanelManager* panelManager = nullptr;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;

 private:
  // Steps lock, builders and money in order; the first refusal shows its message.
  bool CanRequest();
  void RequestBuild(engine::Vector2Int cell);
  static void Notify(const std::string& message);

  InVillage::MapInputAction* _mapInputAction = nullptr;
  InVillage::UIButtonActionManager* _uiButtonActionManager = nullptr;
  InVillage::VillageCurrencyManager* _villageCurrencyManager = nullptr;
  InVillage::VillageWorkerSystemManager* _villageWorkerSystemManager = nullptr;
  bool _buttonLocked = false;
  bool _foundNextCondition = false;
  int _requiredTownHallLevel = 0;
  engine::Subscription _click;
  std::vector<engine::Subscription> _subscriptions;
};

}  // namespace InGameUI
