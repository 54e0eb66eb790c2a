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

// Inert once destroyed: with its object, the handlers wait in the building's
// events until they go together at the end of the frame.
void BuildingConstructionVisualController::ShowPoles() {
  if (IsDestroyRequested()) return;
  SetPoles(true);
  ListenWhilePolesShow();
}

void BuildingConstructionVisualController::HidePoles() {
  if (IsDestroyRequested()) return;
  SetPoles(false);
  DropPolesEnd();
}

void BuildingConstructionVisualController::DropPolesEnd() {
  _subscriptions[kEnd].Reset();
  _subscriptions[kCancel].Reset();
}

void BuildingConstructionVisualController::ListenForUpgrades() {
  _listensForUpgrades = true;
  if (!_subscriptions[kStart])
    _subscriptions[kStart] = SharedData()->EventData.OnBuildUpgradeStart.Add([this] { ShowPoles(); });
}

// An end or cancel can hide only poles that show, so a standing building
// listens for them only from the poles' showing until they hide.
void BuildingConstructionVisualController::ListenWhilePolesShow() {
  if (!_listensForUpgrades || !SharedData()) return;
  auto& events = SharedData()->EventData;
  if (!_subscriptions[kEnd]) _subscriptions[kEnd] = events.OnBuildUpgradeEnd.Add([this] { HidePoles(); });
  if (!_subscriptions[kCancel])
    _subscriptions[kCancel] = events.OnBuildingUpgradeCancel.Add([this] { HidePoles(); });
}

// Once built, every building shows its poles for each upgrade, however it
// came into the scene.
void BuildingConstructionVisualController::ListenForBuildEnd() {
  if (!_subscriptions[kBuildEnd])
    _subscriptions[kBuildEnd] = SharedData()->EventData.OnCompleteBuildProcess.Add([this] {
      if (IsDestroyRequested()) return;
      Open();
      DropPolesEnd();
      ListenForUpgrades();
    });
}

void BuildingConstructionVisualController::BuildInitialize(engine::Vector2Int) {
  if (HasScaffolding() && Make()) baseObject->SetActive(true);
}

// A confirmed building: the scaffolding stands until the end of its
// construction, the poles come back for each upgrade and go at its end.
void BuildingConstructionVisualController::OnCompleteBuild() {
  if (!HasScaffolding() || !SharedData()) return;
  ListenForUpgrades();
  Close();
  ListenWhilePolesShow();
  ListenForBuildEnd();
}

// Loaded under construction: the scaffolding until the end, then poles for
// each upgrade. Loaded standing: poles for each upgrade, gone at its end or cancel.
void BuildingConstructionVisualController::LoadInitialize(engine::Vector2Int) {
  if (!HasScaffolding() || !SharedData()) return;
  if (SharedData()->IsInBuildProcess()) {
    Close();
    ListenForBuildEnd();
  } else {
    ListenForUpgrades();
  }
  int left = 0;
  if (SharedData()->IsInUpgradeProcess(left)) ShowPoles();
}

// Alone, it leaves the building's events now; with its object (a village
// unload: thousands at once), the events drop its handlers when they go.
void BuildingConstructionVisualController::OnDestroy() {
  if (!gameObject()->IsDestroyRequested()) Unsubscribe();
}

void BuildingConstructionVisualController::Unsubscribe() {
  for (engine::Subscription& s : _subscriptions) s.Reset();
}

}  // namespace InVillage::Buildings
