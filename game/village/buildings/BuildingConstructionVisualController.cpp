#include "game/village/buildings/BuildingConstructionVisualController.h"

#include "engine/core/GameObject.h"
#include "game/village/buildings/BuildingSharedData.h"

namespace InVillage::Buildings {

void BuildingConstructionVisualController::Close() {
  baseObject->SetActive(true);
  bambooObject->SetActive(true);
  for (auto* go : firstBuildingClosestObjects)
    if (go) go->SetActive(true);
}

void BuildingConstructionVisualController::Open() {
  baseObject->SetActive(false);
  bambooObject->SetActive(false);
  for (auto* go : firstBuildingClosestObjects)
    if (go) go->SetActive(true);
}

void BuildingConstructionVisualController::SetPoles(bool shown) { bambooObject->SetActive(shown); }

void BuildingConstructionVisualController::BuildInitialize(engine::Vector2Int) {
  if (HasScaffolding()) baseObject->SetActive(true);
}

void BuildingConstructionVisualController::OnCompleteBuild() {
  if (!HasScaffolding() || !SharedData()) return;
  Close();
  auto& events = SharedData()->EventData;
  events.OnBuildUpgradeStart.Add([this] { SetPoles(true); }, this);
  events.OnBuildUpgradeEnd.Add([this] { SetPoles(false); }, this);
  events.OnCompleteBuildProcess.Add([this] { Open(); }, this);
}

void BuildingConstructionVisualController::LoadInitialize(engine::Vector2Int) {
  if (!HasScaffolding() || !SharedData()) return;
  auto& events = SharedData()->EventData;
  if (SharedData()->IsInBuildProcess()) {
    Close();
    events.OnCompleteBuildProcess.Add([this] { Open(); }, this);
  } else {
    events.OnBuildUpgradeStart.Add([this] { SetPoles(true); }, this);
    events.OnBuildUpgradeEnd.Add([this] { SetPoles(false); }, this);
    events.OnBuildingUpgradeCancel.Add([this] { SetPoles(false); }, this);
  }
  int left = 0;
  if (SharedData()->IsInUpgradeProcess(left)) SetPoles(true);
}

void BuildingConstructionVisualController::OnDestroy() { Unsubscribe(); }

void BuildingConstructionVisualController::Unsubscribe() {
  if (!SharedData()) return;
  auto& events = SharedData()->EventData;
  events.OnBuildUpgradeStart.RemoveOwner(this);
  events.OnBuildUpgradeEnd.RemoveOwner(this);
  events.OnCompleteBuildProcess.RemoveOwner(this);
  events.OnBuildingUpgradeCancel.RemoveOwner(this);
}

}  // namespace InVillage::Buildings
