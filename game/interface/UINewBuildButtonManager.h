// A build button of one building kind. This form has no face: it keeps the
// kind's lock by the town-hall creation conditions and answers the village's
// build requests for a given cell (the wall chain's next wall) under the
// button's checks, each refusal a message to the player. Nothing is paid
// here; the placement's confirm pays.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/interface/services/INewBuildButton.h"

namespace Global::Data {
class BuildingDynamicDataProvider;
class BuildingStaticDataWriter;
class BuildingTypeData;
}  // namespace Global::Data
namespace InVillage {
class InVillageBuildingsUpgradeAction;
class MapInputAction;
class UIButtonActionManager;
class VillageCurrencyManager;
class VillageWorkerSystemManager;
}  // namespace InVillage

namespace InGameUI {

class UINewBuildButtonManager : public engine::MonoBehaviour, public INewBuildButton {
 public:
  // Keeps the services and refreshes the lock when a building of its kind is
  // placed or cancelled and when the town-hall upgrade ends.
  void Construct(InVillage::MapInputAction* mapInputAction, InVillage::UIButtonActionManager* uiButtonActionManager,
                 InVillage::InVillageBuildingsUpgradeAction* upgradeAction,
                 InVillage::VillageCurrencyManager* villageCurrencyManager,
                 InVillage::VillageWorkerSystemManager* villageWorkerSystemManager);

  // The lock: set when the town hall's level allows none of the kind, or no
  // more than the village holds.
  void UpdateButtonCondition();
  // Asks for a new building of the kind at (or nearest) midPoint, unless the
  // lock, the builders or the money refuse it.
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

 protected:
  void OnEnable() override;

 private:
  // The three checks in order; the first refusal shows its message.
  bool CanRequest();
  static void Notify(const std::string& message);

  InVillage::MapInputAction* _mapInputAction = nullptr;
  InVillage::UIButtonActionManager* _uiButtonActionManager = nullptr;
  InVillage::VillageCurrencyManager* _villageCurrencyManager = nullptr;
  InVillage::VillageWorkerSystemManager* _villageWorkerSystemManager = nullptr;
  bool _buttonLocked = false;
  bool _foundNextCondition = false;
  int _requiredTownHallLevel = 0;
  std::vector<engine::Subscription> _subscriptions;
};

}  // namespace InGameUI
