// The barracks' part: registers the barracks with the camp provider, the
// training panel and the research panel when it is loaded or its placement is
// confirmed (from then on, also while under construction), and takes it out
// of all three when it is destroyed.
#pragma once

#include "engine/core/Component.h"
#include "game/interface/UIBarracksPanelManager.h"
#include "game/interface/UILaboratoryPanelManager.h"
#include "game/village/army/VillageArmyCampProvider.h"
#include "game/village/buildings/VillageBuildingPart.h"

namespace InVillage::Buildings {

class VillageBarracks : public VillageBuildingPart {
 public:
  ~VillageBarracks() override;

  void Construct(VillageArmyCampProvider* provider, InGameUI::UIBarracksPanelManager* panelManager,
                 InGameUI::UILaboratoryPanelManager* laboratoryPanelManager);

  void BuildInitialize(engine::Vector2Int midPoint) override;
  void LoadInitialize(engine::Vector2Int midPoint) override;
  void OnCompleteBuild() override;

  InGameUI::UIBarracksPanelManager* PanelManager() const { return _panelManager; }
  InGameUI::UILaboratoryPanelManager* LaboratoryPanelManager() const { return _laboratoryPanelManager; }

 protected:
  void OnDestroy() override;

 private:
  void Register();
  void Leave();

  VillageArmyCampProvider* _campProvider = nullptr;
  bool _isFirstBuild = false;
  bool _registered = false;
  InGameUI::UIBarracksPanelManager* _panelManager = nullptr;
  InGameUI::UILaboratoryPanelManager* _laboratoryPanelManager = nullptr;
};

}  // namespace InVillage::Buildings
