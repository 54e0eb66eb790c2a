// One entry of the army camp panel: a soldier kind housed in the camps with
// its count. During an army edit its remove button lowers the count shown;
// a save commits it and frees the removed units' housing, a cancel restores
// the committed count.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/data/dynamic/SoldierContentDynamicData.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace InVillage {
class VillageArmyCampProvider;
}

namespace InGameUI {

class UIArmyCampPanelController;

class UIArmyCampSoldier : public engine::MonoBehaviour {
 public:
  // Gives the entry back, so that the container does not take it for an
  // injection method (those return nothing).
  UIArmyCampSoldier& Initialize(const Global::Data::SoldierContentDynamicData& data,
                                UIArmyCampPanelController* armyPanelController,
                                InVillage::VillageArmyCampProvider* armyCampProvider);
  void Reset();
  void IncreaseCount();
  void RemoveButtonOnClickHandler();
  void CancelButtonOnClickHandler();
  // Commits the edit; true when the count reached 0 and the entry went back
  // to the pool. `removedAmount`: the units taken off by this edit.
  bool SaveEditButtonOnClickHandler(int& removedAmount);
  void RemoveButtonActive();
  void RemoveButtonDeActive();

  const Global::Data::SoldierContentDynamicData& ArmyCampSoldierData() const { return _armyCampSoldier; }
  int Count() const { return _count; }
  int TotalAmount() const { return _totalAmount; }
  bool RemoveButtonShown() const;

  // The entry template the panel's pool makes its entries from.
  static constexpr const char* kTemplateName = "Village/ArmyCampSoldier";
  static engine::GameObject* BuildTemplate(engine::Transform* parent);

  // Authored.
  engine::ui::Text* countText = nullptr;
  engine::ui::Button* removeButton = nullptr;
  engine::ui::Image* soldierImage = nullptr;
  // The kind's name, for the placeholder look without pictures.
  engine::ui::Text* nameText = nullptr;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetData();
  void WriteCount();
  void ListenToRemove();

  Global::Data::SoldierContentDynamicData _armyCampSoldier;
  UIArmyCampPanelController* _armyCampPanelController = nullptr;
  InVillage::VillageArmyCampProvider* _villageArmyCampProvider = nullptr;
  int _count = 0;
  int _totalAmount = 0;
  engine::Subscription _removeClick;
};

}  // namespace InGameUI
