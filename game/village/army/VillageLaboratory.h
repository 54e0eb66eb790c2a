// The laboratory's part: registers the laboratory with the research panel
// when it is loaded or its placement is confirmed, and takes it out again
// when it is destroyed.
#pragma once

#include "engine/core/Component.h"
#include "game/interface/services/ILaboratoryPanel.h"
#include "game/village/buildings/VillageBuildingPart.h"

namespace InVillage::Buildings {

class VillageLaboratory : public VillageBuildingPart {
 public:
  ~VillageLaboratory() override;

  void Construct(InGameUI::ILaboratoryPanel* panelManager);

  void BuildInitialize(engine::Vector2Int midPoint) override;
  void LoadInitialize(engine::Vector2Int midPoint) override;
  void OnCompleteBuild() override;

  InGameUI::ILaboratoryPanel* PanelManager() const { return _panelManager; }

 protected:
  void OnDestroy() override;

 private:
  void Register();
  void Leave();

  InGameUI::ILaboratoryPanel* _panelManager = nullptr;
  bool _isFirstBuild = false;
  bool _registered = false;
};

}  // namespace InVillage::Buildings
