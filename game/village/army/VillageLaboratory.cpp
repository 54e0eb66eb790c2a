/*
 * A loaded laboratory is assigned to the panel at once, a newly built one from OnCompleteBuild.
 * OnDestroy and the destructor both end in Leave, where _registered lets only the first of them
 * release it.
 */
#include "game/village/army/VillageLaboratory.h"

namespace InVillage::Buildings {

VillageLaboratory::~VillageLaboratory() { Leave(); }

void VillageLaboratory::Construct(InGameUI::ILaboratoryPanel* panelManager) { _panelManager = panelManager; }

void VillageLaboratory::BuildInitialize(engine::Vector2Int /*midPoint*/) { _isFirstBuild = true; }

void VillageLaboratory::LoadInitialize(engine::Vector2Int /*midPoint*/) { Register(); }

void VillageLaboratory::OnCompleteBuild() {
  // LoadInitialize leaves this flag false, so a laboratory it registered is not assigned again.
  if (_isFirstBuild) Register();
}

void VillageLaboratory::Register() {
  _registered = true;
  if (_panelManager) _panelManager->AssignLaboratory(this);
}

void VillageLaboratory::OnDestroy() { Leave(); }

void VillageLaboratory::Leave() {
  if (!_registered) return;
  _registered = false;
  if (_panelManager) _panelManager->ReleaseLaboratory(this);
}

}  // namespace InVillage::Buildings
