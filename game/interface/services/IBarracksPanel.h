// The barracks training panel, as the barracks sees it: a barracks registers
// when it is loaded or placed and leaves when destroyed. The interface
// implements it; the barracks is only named, never used, here.
#pragma once

namespace InVillage::Buildings {
class VillageBarracks;
}

namespace InGameUI {

class IBarracksPanel {
 public:
  virtual ~IBarracksPanel() = default;
  virtual void AssignBarracks(InVillage::Buildings::VillageBarracks* villageBarracks) = 0;
  virtual void ReleaseBarracks(InVillage::Buildings::VillageBarracks* villageBarracks) = 0;
};

}  // namespace InGameUI
