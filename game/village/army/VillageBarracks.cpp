/*
 * Announces one barracks to its three users and withdraws it again. A new building waits for
 * OnCompleteBuild, while a loaded one is announced at once. Each user is optional and is skipped
 * when null.
 */
#include "game/village/army/VillageBarracks.h"

#include "game/village/army/VillageArmyCampProvider.h"

namespace InVillage::Buildings {

VillageBarracks::~VillageBarracks() { Leave(); }

void VillageBarracks::Construct(VillageArmyCampProvider* provider, InGameUI::IBarracksPanel* panelManager,
                                InGameUI::ILaboratoryPanel* laboratoryPanelManager) {
  _campProvider = provider;
  _panelManager = panelManager;
  _laboratoryPanelManager = laboratoryPanelManager;
}

void VillageBarracks::BuildInitialize(engine::Vector2Int /*midPoint*/) { _isFirstBuild = true; }

void VillageBarracks::LoadInitialize(engine::Vector2Int /*midPoint*/) { Register(); }

void VillageBarracks::OnCompleteBuild() {
  // A loaded barracks has the flag unset, so completing a later build does not announce it again.
  if (_isFirstBuild) Register();
}

void VillageBarracks::Register() {
  _registered = true;
  if (_campProvider) _campProvider->AssignBarrack(this);
  if (_panelManager) _panelManager->AssignBarracks(this);
  if (_laboratoryPanelManager) _laboratoryPanelManager->AssignBarracks(this);
}

void VillageBarracks::OnDestroy() { Leave(); }

void VillageBarracks::Leave() {
  // OnDestroy and the destructor both come here; the flag lets only the first withdraw the
  // barracks, and one never announced withdraws nothing.
  if (!_registered) return;
  _registered = false;
  if (_campProvider) _campProvider->RemoveBarrack(this);
  if (_panelManager) _panelManager->ReleaseBarracks(this);
  if (_laboratoryPanelManager) _laboratoryPanelManager->ReleaseBarracks(this);
}

}  // namespace InVillage::Buildings
