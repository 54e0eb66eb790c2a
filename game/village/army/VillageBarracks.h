// The barracks' part: registers the barracks with the camp provider, the
// training panel and the research panel when it is loaded or its placement is
// confirmed (from then on, also while under construction), and takes it out
// of all three when it is destroyed.
#pragma once

#include "engine/core/Component.h"
#include "game/interface/services/IBarracksPanel.h"
#include "game/interface/services/ILaboratoryPanel.h"
#include "game/village/army/VillageArmyCampProvider.h"
#include "game/village/buildings/VillageBuildingPart.h"

namespace InVillage::Buildings {

class VillageBarracks : public VillageBuildingPart {
 public:
  ~VillageBarracks() override;

  void Construct(VillageArmyCampProvider* provider, InGameUI::IBarracksPanel* panelManager,
                 InGameUI::ILaboratoryPanel* laboratoryPanelManager);

  void BuildInitialize(engine::Vector2Int midPoint) override;
  void LoadInitialize(engine::Vector2Int midPoint) override;
  void OnCompleteBuild() override;

  InGameUI::IBarracksPanel* PanelManager() const { return _panelManager; }
  InGameUI::ILaboratoryPanel* LaboratoryPanelManager() const { return _laboratoryPanelManager; }

 protected:
  void OnDestroy() override;

 private:
  void Register();
  void Leave();

  VillageArmyCampProvider* _campProvider = nullptr;
  bool _isFirstBuild = false;
  bool _registered = false;
  InGameUI::IBarracksPanel* _panelManager = nullptr;
  InGameUI::ILaboratoryPanel* _laboratoryPanelManager = nullptr;
};

}  // namespace InVillage::Buildings
