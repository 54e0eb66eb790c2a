#include "game/interface/UIBuildUpgradeProcessManager.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "game/core/logging/LogSystem.h"
#include "game/core/timers/DurationText.h"
#include "game/data/dynamic/CurrencyDataProvider.h"
#include "game/data/save/SourceDataError.h"
#include "game/data/types/BuildingKinds.h"
#include "game/data/types/BuildingHelper.h"
#include "game/data/types/BuildingTypeData.h"
#include "game/interface/services/UIWidgets.h"
#include "game/village/buildings/BuildingSharedData.h"

namespace InGameUI {

void UIBuildUpgradeProcessManager::Construct(Global::Data::GameDataContainer* gameDataContainer) {
  _currencyDataProvider = gameDataContainer ? gameDataContainer->currencyDataProvider : nullptr;
}

void UIBuildUpgradeProcessManager::LoadInitialize(engine::Vector2Int) {
  if (!SharedData()) return;
  if (!SharedData()->IsInBuildProcess()) {
    Subscribe();
    return;
  }
  // Under construction: its upgrades come once it stands.
  OnCompleteBuild();
}

void UIBuildUpgradeProcessManager::OnCompleteBuild() {
  if (!SharedData()) return;
  // A construction that ended at once was over before this part heard of it.
  if (!SharedData()->IsInBuildProcess()) {
    Subscribe();
    return;
  }
  if (!_buildEnd) _buildEnd = SharedData()->EventData.OnCompleteBuildProcess.Add([this] { Subscribe(); });
}

// Keeps the bar over its building. It sits on the bar, so it runs only while
// the bar shows: a village of idle buildings costs no frame time.
class UIBuildUpgradeProcessManager::Follower : public engine::MonoBehaviour {
 public:
  UIBuildUpgradeProcessManager* owner = nullptr;

 protected:
  void LateUpdate() override {
    if (owner) owner->FollowBuilding();
  }
};

// Only the start is heard by every standing building. The time left reaches
// a bar that exists; the end and cancel hide a bar that shows, and for a
// storage or the hall they recompute the capacities, so those always hear them.
void UIBuildUpgradeProcessManager::Subscribe() {
  if (_subscribed || !SharedData()) return;
  _subscribed = true;
  _subscriptions[kStartForTimer] = SharedData()->EventData.OnBuildUpgradeStartForTimer.Add(
      [this](int total, int left) { OnBuildUpgradeStartForTimer(total, left); });
  ListenForLeftTime();
  if (Global::Data::BuildingHelper::HoldsStorageCapacity(SharedData()->TypeData)) ListenForOver();
}

void UIBuildUpgradeProcessManager::ListenForLeftTime() {
  if (!_subscribed || !fillImage || !text || _subscriptions[kLeftTime]) return;
  _subscriptions[kLeftTime] =
      SharedData()->EventData.OnUpgradeLeftTime.Add([this](int left) { OnUpgradeLeftTime(left); });
}

void UIBuildUpgradeProcessManager::ListenForOver() {
  if (!_subscribed || _subscriptions[kEnd]) return;
  auto& events = SharedData()->EventData;
  _subscriptions[kEnd] = events.OnBuildUpgradeEnd.Add([this] { OnUpgradeOver(); });
  _subscriptions[kCancel] = events.OnBuildingUpgradeCancel.Add([this] { OnUpgradeOver(); });
}

void UIBuildUpgradeProcessManager::OnDestroy() {
  for (engine::Subscription& s : _subscriptions) s.Reset();
  _buildEnd.Reset();
}

void UIBuildUpgradeProcessManager::OnBuildUpgradeStartForTimer(int total, int left) {
  _total = total;
  Show(true);
  ListenForOver();
  OnUpgradeLeftTime(left);
}

void UIBuildUpgradeProcessManager::OnUpgradeLeftTime(int left) {
  if (!fillImage || !text) return;
  fillImage->setFillAmount(_total > 0 ? static_cast<float>(left) / static_cast<float>(_total) : 0.0f);
  text->text = Core::IntExtensions::ConvertToBuildingDate(left);
}

void UIBuildUpgradeProcessManager::OnUpgradeOver() {
  Show(false);
  if (!SharedData() || !Global::Data::BuildingHelper::HoldsStorageCapacity(SharedData()->TypeData)) {
    // Hidden now: the next start shows it again and listens anew.
    _subscriptions[kEnd].Reset();
    _subscriptions[kCancel].Reset();
    return;
  }
  if (auto* provider = _currencyDataProvider.get()) {
    try {
      provider->UpdateCapacityAndStorages();
    } catch (const Global::GameDataLocalSystem::SourceDataError& e) {
      Core::LogSystem::LogError("Building", e.what(), this);
    }
  }
}

bool UIBuildUpgradeProcessManager::IsShown() const { return panel && panel->activeSelf(); }

engine::ui::Image* UIBuildUpgradeProcessManager::FillImage() {
  BuildPanel();
  return fillImage;
}

engine::ui::Text* UIBuildUpgradeProcessManager::TimeText() {
  BuildPanel();
  return text;
}

void UIBuildUpgradeProcessManager::Show(bool shown) {
  if (shown) BuildPanel();
  if (!panel) return;
  ShowOverlayPanel(panel, shown);
  if (shown) FollowBuilding();
}

void UIBuildUpgradeProcessManager::FollowBuilding() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera || !panel) return;
  const engine::Vector3 screen = camera->WorldToScreenPoint(transform()->position());
  panel->transform()->setPosition({screen.x, screen.y + screenOffsetY, 0});
}

UIBuildUpgradeProcessManager* UIBuildUpgradeProcessManager::CreateOn(engine::GameObject* building) {
  return building->AddComponent<UIBuildUpgradeProcessManager>();
}

void UIBuildUpgradeProcessManager::BuildPanel() {
  if (panel) return;
  // Dark enough for the white time over it.
  TimeBar bar =
      MakeTimeBar(transform(), "UpgradeCanvas", "UpgradePanel", {120, 24}, engine::Color(0.2f, 0.45f, 0.2f, 1));
  panel = bar.panel;
  fillImage = bar.fill;
  fillImage->type = engine::ui::Image::Type::Filled;
  fillImage->fillMethod = engine::ui::Image::FillMethod::Horizontal;
  text = bar.text;
  bar.panel->AddComponent<Follower>()->owner = this;
  ListenForLeftTime();
}

}  // namespace InGameUI
