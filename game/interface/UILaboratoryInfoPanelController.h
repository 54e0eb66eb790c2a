// The laboratory panel's running-research area: the kind and level under
// research with its time left, or a line saying none runs.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/common/BarracksSoldier.h"
#include "game/village/hubs/UILaboratorySoldierCreateData.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine
namespace InVillage {
class UIArmyActionManager;
}

namespace InGameUI {

class UILaboratoryInfoPanelController final : public engine::MonoBehaviour {
 public:
  void Construct(InVillage::UIArmyActionManager* armyActionManager);

  // Authored.
  engine::ui::Text* researcherSoldierText = nullptr;
  engine::ui::Text* timerText = nullptr;
  engine::ui::Image* soldierImage = nullptr;
  engine::GameObject* resourcesPanel = nullptr;
  engine::GameObject* subTextObject = nullptr;

 private:
  void OnLaboratorySoldierResearchStartHandler(const InVillage::UILaboratorySoldierCreateData& data);
  void OnLaboratoryResearchInfoPanelTimerHandler(const std::string& timer);
  void OnLaboratoryResearchDoneHandler(Global::Data::BarracksSoldier soldier);

  InVillage::UIArmyActionManager* _armyActionManager = nullptr;
  std::vector<engine::Subscription> _subscriptions;
};

}  // namespace InGameUI
