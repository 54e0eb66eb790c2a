#include "game/village/buildings/BuildingConstructionVisualController.h"

#include "engine/core/GameObject.h"
#include "game/village/buildings/BuildingSharedData.h"

namespace InVillage::Buildings {

bool BuildingConstructionVisualController::Make() {
  if (!IsMade() && makeScaffolding) {
    auto make = std::move(makeScaffolding);
    makeScaffolding = nullptr;
    make(*this);
  }
  return IsMade();
}

void BuildingConstructionVisualController::Close() {
  if (!Make()) return;
  baseObject->SetActive(true);
  bambooObject->SetActive(true);
  for (auto* go : firstBuildingClosestObjects)
    if (go) go->SetActive(true);
}

void BuildingConstructionVisualController::Open() {
  // Scaffolding not made yet is hidden already.
  if (IsMade()) {
    baseObject->SetActive(false);
    bambooObject->SetActive(false);
  }
  for (auto* go : firstBuildingClosestObjects)
    if (go) go->SetActive(true);
}

void BuildingConstructionVisualController::SetPoles(bool shown) {
  if (shown ? Make() : IsMade()) bambooObject->SetActive(shown);
}

void BuildingConstructionVisualController::BuildInitialize(engine::Vector2Int) {
  if (HasScaffolding() && Make()) baseObject->SetActive(true);
}

void BuildingConstructionVisualController::OnCompleteBuild() {
  if (!HasScaffolding() || !SharedData()) return;
  Close();
  auto& events = SharedData()->EventData;
  _subscriptions.push_back(events.OnBuildUpgradeStart.Add([this] { SetPoles(true); }));
  _subscriptions.push_back(events.OnBuildUpgradeEnd.Add([this] { SetPoles(false); }));
  _subscriptions.push_back(events.OnCompleteBuildProcess.Add([this] { Open(); }));
}

void BuildingConstructionVisualController::LoadInitialize(engine::Vector2Int) {
  if (!HasScaffolding() || !SharedData()) return;
  auto& events = SharedData()->EventData;
  _subscriptions.reserve(3);
  if (SharedData()->IsInBuildProcess()) {
    Close();
    _subscriptions.push_back(events.OnCompleteBuildProcess.Add([this] { Open(); }));
  } else {
    _subscriptions.push_back(events.OnBuildUpgradeStart.Add([this] { SetPoles(true); }));
    _subscriptions.push_back(events.OnBuildUpgradeEnd.Add([this] { SetPoles(false); }));
    _subscriptions.push_back(events.OnBuildingUpgradeCancel.Add([this] { SetPoles(false); }));
  }
  int left = 0;
  if (SharedData()->IsInUpgradeProcess(left)) SetPoles(true);
}

void BuildingConstructionVisualController::OnDestroy() { Unsubscribe(); }

void BuildingConstructionVisualController::Unsubscribe() { _subscriptions.clear(); }

}  // namespace InVillage::Buildings
