// The barracks training panel. The barracks registers with it when it is
// loaded or placed; the panel keeps the last one and lays out its unit
// buttons, one per trainable kind in a fixed order.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/common/BarracksSoldier.h"
#include "game/interface/services/IBarracksPanel.h"

namespace engine {
class GameObject;
}
namespace InVillage::Buildings {
class VillageBarracks;
}

namespace InGameUI {

class UIBarracksPanelManager : public engine::MonoBehaviour, public IBarracksPanel {
 public:
  // The kinds the panel offers, in button order.
  static const std::vector<Global::Data::BarracksSoldier>& TrainableSoldiers();

  // Shows the train-troops button, keeps the barracks and rebuilds the unit
  // buttons; a later call replaces the barracks.
  void AssignBarracks(InVillage::Buildings::VillageBarracks* villageBarracks) override;
  // A destroyed barracks leaves the panel (nothing when another one is kept).
  void ReleaseBarracks(InVillage::Buildings::VillageBarracks* villageBarracks) override;

  InVillage::Buildings::VillageBarracks* Barracks() const { return _villageBarracks; }
  const std::vector<Global::Data::BarracksSoldier>& UnitButtons() const { return _unitButtons; }

  // Authored: hidden until a barracks exists.
  engine::GameObject* trainTroopsButton = nullptr;

 private:
  InVillage::Buildings::VillageBarracks* _villageBarracks = nullptr;
  std::vector<Global::Data::BarracksSoldier> _unitButtons;
};

}  // namespace InGameUI
