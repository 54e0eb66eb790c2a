// The "i" of a deck item: opens the soldier information panel on the item's
// kind in the information form.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine::ui {
class Button;
}
namespace InVillage {
class UIArmyActionManager;
}

namespace InGameUI {

class UISoldierDeckItem;

class UISoldierInfoButton final : public engine::MonoBehaviour {
 public:
  void Construct(InVillage::UIArmyActionManager* armyActionManager);
  void OnButtonClick();

  // Authored.
  UISoldierDeckItem* deckItem = nullptr;
  engine::ui::Button* button = nullptr;

 protected:
  void Awake() override;

 private:
  void Listen();

  InVillage::UIArmyActionManager* _armyActionManager = nullptr;
  engine::Subscription _click;
};

}  // namespace InGameUI
