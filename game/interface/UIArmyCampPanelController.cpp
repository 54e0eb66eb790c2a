/*
 * Fills the army camp panel from the army hub's news and keeps its size text and bar current. A
 * finished unit reaches OnSoldierCreateDoneHandler, which raises the count of its kind's entry or
 * takes a new entry from the pool through NewEntry, then redraws the size with SetCapacity. The
 * entries in use stand in _activeCampSoldiers, which is searched by kind before one is added; the
 * housing figures come from VillageArmyCampProvider, not from those entries. Construct connects
 * the panel to the hub, and OnDisable drops the listeners again.
 */
#include "game/interface/UIArmyCampPanelController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/BarracksSoldier.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/types/SoldierTypeData.h"
#include "game/data/types/SoldierTypeDataProvider.h"
#include "game/village/army/VillageArmyCampProvider.h"
#include "game/village/hubs/UIArmyActionManager.h"
#include "game/village/hubs/UIBarracksSoldierCreateData.h"

namespace InGameUI {

void UIArmyCampPanelController::Construct(InVillage::UIBuildingButtonActionManager* uiBuildingButtonActionManager,
                                          InVillage::UIButtonActionManager* buttonActionManager,
                                          InVillage::VillageArmyCampProvider* villageArmyCampProvider,
                                          Global::Data::GameDataContainer* gameDataContainer,
                                          InVillage::UIArmyActionManager* armyActionManager) {
  // The pool is made once and kept when Construct runs again, because entries already on the panel
  // came from it.
  if (!_armyCampSoldierPool) _armyCampSoldierPool.emplace(armyCampSoldier, soldierParentObject, 0);
  _buildingButtonActionManager = uiBuildingButtonActionManager;
  _uiButtonActionManager = buttonActionManager;
  _villageArmyCampProvider = villageArmyCampProvider;
  _gameDataContainer = gameDataContainer;
  _armyActionManager = armyActionManager;
  // A second Construct would otherwise leave two listeners on the hub, and one finished unit would
  // be counted as two.
  _subscriptions.clear();
  if (_armyActionManager)
    _subscriptions.push_back(
        _armyActionManager->OnUpdateArmyCampCapacity.Add([this] { OnUpdateArmyCampCapacityHandler(); }));
  _armyCampDesign = std::make_unique<UIArmyCampArmyDesign>(_activeCampSoldiers, _armyActionManager);
  uiArmyCampVisualController.Initialize(_armyActionManager, _buildingButtonActionManager, _uiButtonActionManager);
  if (_gameDataContainer) {
    _soldierDynamicData = _gameDataContainer->soldierDynamicDataProvider;
    _soldierTypeDataProvider = _gameDataContainer->soliderTypeDataProvider;
  }
  // Without the hub there is no unit news to listen to, and the size is not drawn here either.
  if (!_armyActionManager) return;
  // Both finishing events carry the same record, so one handler serves the two.
  auto done = [this](const InVillage::UIBarracksSoldierCreateData& data) { OnSoldierCreateDoneHandler(data); };
  _subscriptions.push_back(_armyActionManager->OnSoldierCreateDone.Add(done));
  _subscriptions.push_back(_armyActionManager->OnSoldierCreateDoneWithGemInBarrackSoldierCreator.Add(done));
  _subscriptions.push_back(_armyActionManager->OnCreateArmyCampSoldier.Add([this] { StartCreateArmyCampSoldier(); }));
  SetCapacity();
}

void UIArmyCampPanelController::OnDisable() { _subscriptions.clear(); }

void UIArmyCampPanelController::OnSoldierCreateDoneHandler(const InVillage::UIBarracksSoldierCreateData& soldierData) {
  const int kind = static_cast<int>(soldierData.barracksSoldier);
  for (UIArmyCampSoldier* soldier : _activeCampSoldiers)
    if (soldier->ArmyCampSoldierData().havingSoldierId == kind) {
      // A new entry starts at 1, so the second unit of a kind brings it to 2 here.
      soldier->IncreaseCount();
      SetCapacity();
      return;
    }
  Global::Data::SoldierContentDynamicData data;
  data.havingSoldierId = kind;
  // The first unit's housing is kept for the whole entry; a saved edit frees this much for each
  // unit removed.
  data.capacity = soldierData.capacity;
  // Only the sprite's name is stored, since the entry looks the sprite up by name.
  if (soldierData.soldierSprite) data.soldierSprite = soldierData.soldierSprite->name();
  NewEntry(data);
  SetCapacity();
}

UIArmyCampSoldier* UIArmyCampPanelController::NewEntry(const Global::Data::SoldierContentDynamicData& data) {
  // CreateArmyCampSoldier is public and may ask for an entry before Construct has made the pool.
  if (!_armyCampSoldierPool) _armyCampSoldierPool.emplace(armyCampSoldier, soldierParentObject, 0);
  UIArmyCampSoldier* entry = _armyCampSoldierPool->Get();
  _activeCampSoldiers.push_back(entry);
  // A pooled entry may still hold its last count and text, so it is cleared before Initialize sets
  // the count to 1.
  entry->Reset();
  entry->Initialize(data, this, _villageArmyCampProvider);
  return entry;
}

void UIArmyCampPanelController::CreateArmyCampSoldier(int soldierType) {
  for (UIArmyCampSoldier* soldier : _activeCampSoldiers)
    if (soldier->ArmyCampSoldierData().havingSoldierId == soldierType) {
      soldier->IncreaseCount();
      return;
    }
  Global::Data::SoldierContentDynamicData data;
  data.havingSoldierId = soldierType;
  data.capacity = 0;
  if (_soldierTypeDataProvider)
    data.soldierSprite = _soldierTypeDataProvider->GetData(static_cast<Global::Data::BarracksSoldier>(soldierType))
                             .GetSoldierSpriteForUI(true);
  NewEntry(data);
}

void UIArmyCampPanelController::OnUpdateArmyCampCapacityHandler() { SetCapacity(); }

// Redraws from the provider's current figures: 30 housed of 40 reads "30/40" and fills 0.75 of the
// bar. Without a provider both figures count as 0.
void UIArmyCampPanelController::SetCapacity() {
  const int housed = _villageArmyCampProvider ? _villageArmyCampProvider->GetAllSoldierCapacity() : 0;
  const int total = _villageArmyCampProvider ? _villageArmyCampProvider->GetTotalCapacity() : 0;
  if (capacityText) capacityText->text = std::to_string(housed) + "/" + std::to_string(total);
  // Without a camp the bar is empty.
  if (fillImage) fillImage->setFillAmount(total > 0 ? static_cast<float>(housed) / static_cast<float>(total) : 0.0f);
}

// The active list is not touched here. An entry calls this at the end of a save that left it
// empty, and returns true so that its caller knows it is gone.
void UIArmyCampPanelController::ReturnToPool(UIArmyCampSoldier* soldier) {
  if (_armyCampSoldierPool) _armyCampSoldierPool->ReturnToPool(soldier);
}

void UIArmyCampPanelController::ClosePanel() { uiArmyCampVisualController.ClosePanel(); }

}  // namespace InGameUI
