#include "game/interface/UILaboratoryPanelManager.h"

namespace InGameUI {

void UILaboratoryPanelManager::AssignLaboratory(InVillage::Buildings::VillageLaboratory* villageLaboratory) {
  _villageLaboratory = villageLaboratory;
}

void UILaboratoryPanelManager::ReleaseLaboratory(InVillage::Buildings::VillageLaboratory* villageLaboratory) {
  if (_villageLaboratory == villageLaboratory) _villageLaboratory = nullptr;
}

}  // namespace InGameUI

namespace InGameUI {

bool UILaboratoryPanelManager::LaboratoryIsResearching() const { return false; }

}  // namespace InGameUI
