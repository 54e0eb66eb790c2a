// The laboratory research panel. The laboratory registers with it when it is
// loaded or placed; the barracks sets `villageBarracks`. The panel
// only keeps both; its research items come with the interface.
#pragma once

#include "engine/core/Component.h"
#include "game/interface/services/ILaboratoryPanel.h"

namespace InVillage::Buildings {
class VillageBarracks;
class VillageLaboratory;
}  // namespace InVillage::Buildings

namespace InGameUI {

class UILaboratoryPanelManager : public engine::MonoBehaviour, public ILaboratoryPanel {
 public:
  void AssignLaboratory(InVillage::Buildings::VillageLaboratory* villageLaboratory) override;
  // A destroyed laboratory leaves the panel (nothing when another one is kept).
  void ReleaseLaboratory(InVillage::Buildings::VillageLaboratory* villageLaboratory) override;
  InVillage::Buildings::VillageLaboratory* Laboratory() const { return _villageLaboratory; }
  // A research runs (its saved date is set).
  bool LaboratoryIsResearching() const;

  // Set by the barracks when it registers, cleared when it goes.
  void AssignBarracks(InVillage::Buildings::VillageBarracks* barracks) override { villageBarracks = barracks; }
  void ReleaseBarracks(InVillage::Buildings::VillageBarracks* barracks) override {
    if (villageBarracks == barracks) villageBarracks = nullptr;
  }
  InVillage::Buildings::VillageBarracks* villageBarracks = nullptr;

 private:
  InVillage::Buildings::VillageLaboratory* _villageLaboratory = nullptr;
};

}  // namespace InGameUI
