// The laboratory research panel, as the village sees it: the laboratory and
// the barracks register with it when they are loaded or placed and leave when
// destroyed. The interface implements it.
#pragma once

namespace InVillage::Buildings {
class VillageBarracks;
class VillageLaboratory;
}  // namespace InVillage::Buildings

namespace InGameUI {

class ILaboratoryPanel {
 public:
  virtual ~ILaboratoryPanel() = default;
  virtual void AssignLaboratory(InVillage::Buildings::VillageLaboratory* villageLaboratory) = 0;
  virtual void ReleaseLaboratory(InVillage::Buildings::VillageLaboratory* villageLaboratory) = 0;
  // Keeps the barracks; a release forgets it only when it is the one kept.
  virtual void AssignBarracks(InVillage::Buildings::VillageBarracks* villageBarracks) = 0;
  virtual void ReleaseBarracks(InVillage::Buildings::VillageBarracks* villageBarracks) = 0;
};

}  // namespace InGameUI
