// The build menu's builder-hut button: "{0}/5" huts, the gem price of the
// next one, and a click that pays the gems and asks the village to place a
// hut near the cell under the screen centre (the placement's accept charges
// nothing more for a hut). The gems go back, written at once, whenever that
// placement does not happen: no cell, no spot on the map, or a placement
// dropped before its accept (its cancel, a panel opening, a new placement,
// the scene's end or a quit). At five huts it is disabled for the scene.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace Global::Data {
class BuildingDynamicDataProvider;
class BuildingStaticDataWriter;
class BuildingTypeData;
class GameDataContainer;
class GemDataProvider;
}  // namespace Global::Data
namespace InVillage {
class InVillageBuildingsUpgradeAction;
class MapInputAction;
class UIButtonActionManager;
class VillageWorkerSystemManager;
}  // namespace InVillage

namespace InGameUI {

class UINewHutBuildButton final : public engine::MonoBehaviour {
 public:
  static constexpr int kMaxHuts = 5;

  // The upgrade hub is taken and not kept.
  void Construct(InVillage::MapInputAction* mapInputAction, InVillage::UIButtonActionManager* uiButtonActionManager,
                 InVillage::InVillageBuildingsUpgradeAction* upgradeAction,
                 Global::Data::GameDataContainer* gameDataContainer,
                 InVillage::VillageWorkerSystemManager* villageWorkerSystemManager);

  // The hut count, the price of the next hut, or the disabled state at five.
  void UpdateButtonStatus();
  void ButtonOnClick();

  int HavingAmount() const { return _havingAmount; }
  int CurrentPrice() const { return _currentPrice; }
  // The gems held by a hut placement not yet accepted; 0 when none.
  int PendingRefund() const { return _paidPrice; }

  // Authored.
  const Global::Data::BuildingTypeData* typeData = nullptr;
  engine::ui::Text* currencyText = nullptr;
  engine::GameObject* currencyParentObject = nullptr;
  engine::ui::Text* buildAmountText = nullptr;
  engine::ui::Button* button = nullptr;
  // Raised when the hut limit is reached.
  engine::Event<> statusOffAction;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void Refund();
  static void Notify(const std::string& message);

  InVillage::MapInputAction* _mapInputAction = nullptr;
  InVillage::UIButtonActionManager* _uiButtonActionManager = nullptr;
  InVillage::VillageWorkerSystemManager* _villageWorkerSystemManager = nullptr;
  Global::Data::GemDataProvider* _gemDataProvider = nullptr;
  Global::Data::BuildingDynamicDataProvider* _dynamicDataProvider = nullptr;
  Global::Data::BuildingStaticDataWriter* _staticDataWriter = nullptr;
  int _havingAmount = 0;
  int _currentPrice = 0;
  // Paid for the placement under way, kept until its accept or given back.
  int _paidPrice = 0;
  // Paid at this click, while its request is raised.
  int _requestPrice = 0;
  bool _requesting = false;
  bool _spawned = false;
  engine::Subscription _click;
  engine::Subscription _quit;
  std::vector<engine::Subscription> _subscriptions;
};

}  // namespace InGameUI
