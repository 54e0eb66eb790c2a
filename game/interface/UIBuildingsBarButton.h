// One category tab of the build menu: its click passes its category to the
// bar, and it shows its active or its passive look.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/common/BuildingCategory.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace InGameUI {

class UIBuildingsBarButton final : public engine::MonoBehaviour {
 public:
  // Replaces the click callback.
  void AddListener(std::function<void(Global::Data::BuildingCategory)> onClickAction);
  void OnClickButton();
  // The active look when true, the passive one when false.
  void SetActiveStatus(bool isActive);

  Global::Data::BuildingCategory Category() const { return buttonType; }

  // Authored.
  Global::Data::BuildingCategory buttonType = Global::Data::BuildingCategory::Army;
  engine::ui::Button* button = nullptr;
  engine::GameObject* activeObject = nullptr;
  engine::GameObject* passiveObject = nullptr;

 protected:
  void Awake() override;

 private:
  std::function<void(Global::Data::BuildingCategory)> _onClickAction;
  engine::Subscription _click;
};

}  // namespace InGameUI
