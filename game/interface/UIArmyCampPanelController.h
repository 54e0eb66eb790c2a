// The army camp panel: one entry per soldier kind housed in the army camps,
// with its count, and the army size (the housing in use against the camps'
// capacity). Filled from the training's announcements of finished units;
// each army camp keeps it (by injection). Lives with the scene: nothing of
// it is saved, as the camps' housing is not.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/platform/Prefabs.h"
#include "game/core/pools/ObjectPool.h"
#include "game/interface/UIArmyCampArmyDesign.h"
#include "game/interface/UIArmyCampSoldier.h"
#include "game/interface/UIArmyCampVisualController.h"
#include "game/interface/services/IArmyCampPanel.h"
#include "game/data/container/GameDataContainer.h"
#include "game/village/army/VillageArmyCampProvider.h"
#include "game/village/hubs/UIArmyActionManager.h"
#include "game/village/hubs/UIBuildingButtonActionManager.h"
#include "game/village/hubs/UIButtonActionManager.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace Global::Data {
class SoldierDynamicDataProvider;
class SoldierTypeDataProvider;
}  // namespace Global::Data

namespace InGameUI {

class UIArmyCampPanelController : public engine::MonoBehaviour, public IArmyCampPanel {
 public:
  void Construct(InVillage::UIBuildingButtonActionManager* uiBuildingButtonActionManager,
                 InVillage::UIButtonActionManager* buttonActionManager,
                 InVillage::VillageArmyCampProvider* villageArmyCampProvider,
                 Global::Data::GameDataContainer* gameDataContainer, InVillage::UIArmyActionManager* armyActionManager);

  void OnSoldierCreateDoneHandler(const InVillage::UIBarracksSoldierCreateData& soldierData);
  void OnUpdateArmyCampCapacityHandler();
  void SetCapacity();
  // One unit of a kind without a training record (housing 0); the army size
  // is not refreshed.
  void CreateArmyCampSoldier(int soldierType);
  void StartCreateArmyCampSoldier() {}
  void RemoveSoldierInDynamicData(int /*soldier*/) {}
  void ReturnToPool(UIArmyCampSoldier* soldier);
  void ClosePanel();

  const std::vector<UIArmyCampSoldier*>& ActiveCampSoldiers() const { return _activeCampSoldiers; }
  UIArmyCampVisualController& VisualController() { return uiArmyCampVisualController; }

  // Authored (the visual's references too).
  UIArmyCampVisualController uiArmyCampVisualController;
  engine::ui::Text* capacityText = nullptr;
  engine::ui::Image* fillImage = nullptr;
  engine::Transform* soldierParentObject = nullptr;
  engine::PrefabRef armyCampSoldier{UIArmyCampSoldier::kTemplateName};

 protected:
  void OnDisable() override;

 private:
  UIArmyCampSoldier* NewEntry(const Global::Data::SoldierContentDynamicData& data);

  Global::Data::SoldierDynamicDataProvider* _soldierDynamicData = nullptr;
  Global::Data::SoldierTypeDataProvider* _soldierTypeDataProvider = nullptr;
  std::optional<InVillage::ObjectPool<UIArmyCampSoldier>> _armyCampSoldierPool;
  std::vector<UIArmyCampSoldier*> _activeCampSoldiers;
  InVillage::UIButtonActionManager* _uiButtonActionManager = nullptr;
  InVillage::UIBuildingButtonActionManager* _buildingButtonActionManager = nullptr;
  InVillage::VillageArmyCampProvider* _villageArmyCampProvider = nullptr;
  Global::Data::GameDataContainer* _gameDataContainer = nullptr;
  InVillage::UIArmyActionManager* _armyActionManager = nullptr;
  std::unique_ptr<UIArmyCampArmyDesign> _armyCampDesign;
  std::vector<engine::Subscription> _subscriptions;
};

}  // namespace InGameUI
