// The laboratory research panel. The laboratory registers with it when it is
// loaded or placed; the barracks sets `villageBarracks` directly. The panel
// only keeps both; its research items come with the interface.
#pragma once

#include "engine/core/Component.h"

namespace InVillage::Buildings {
class VillageBarracks;
class VillageLaboratory;
}  // namespace InVillage::Buildings

namespace InGameUI {

class UILaboratoryPanelManager : public engine::MonoBehaviour {
 public:
  void AssignLaboratory(InVillage::Buildings::VillageLaboratory* villageLaboratory);
  // A destroyed laboratory leaves the panel (nothing when another one is kept).
  void ReleaseLaboratory(InVillage::Buildings::VillageLaboratory* villageLaboratory);
  InVillage::Buildings::VillageLaboratory* Laboratory() const { return _villageLaboratory; }

  // Set by the barracks when it registers, cleared when it goes.
  InVillage::Buildings::VillageBarracks* villageBarracks = nullptr;

 private:
  InVillage::Buildings::VillageLaboratory* _villageLaboratory = nullptr;
};

}  // namespace InGameUI
