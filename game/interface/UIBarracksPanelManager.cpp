#include "game/interface/UIBarracksPanelManager.h"

#include "engine/core/GameObject.h"

namespace InGameUI {

using Global::Data::BarracksSoldier;

const std::vector<BarracksSoldier>& UIBarracksPanelManager::TrainableSoldiers() {
  static const std::vector<BarracksSoldier> kinds{
      BarracksSoldier::Barbarian,   BarracksSoldier::Archer,  BarracksSoldier::Giant, BarracksSoldier::Goblin,
      BarracksSoldier::WallBreaker, BarracksSoldier::Balloon, BarracksSoldier::Wizard};
  return kinds;
}

void UIBarracksPanelManager::AssignBarracks(InVillage::Buildings::VillageBarracks* villageBarracks) {
  if (trainTroopsButton && !trainTroopsButton->activeSelf()) trainTroopsButton->SetActive(true);
  _villageBarracks = villageBarracks;
  _unitButtons = TrainableSoldiers();
}

void UIBarracksPanelManager::ReleaseBarracks(InVillage::Buildings::VillageBarracks* villageBarracks) {
  if (_villageBarracks != villageBarracks) return;
  _villageBarracks = nullptr;
  _unitButtons.clear();
}

}  // namespace InGameUI
