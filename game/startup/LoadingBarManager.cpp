/*
 * Progress events merely store a target, and Update eases the fill toward it, so sudden jumps in
 * progress show as smooth movement.
 */
#include "game/startup/LoadingBarManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/startup/GameDataManager.h"

namespace Core {

void LoadingBarManager::Construct(GameDataManager* gameDataManager) {
  _subscriptions.push_back(
      gameDataManager->OnLoadProgressMoved.Add([this](float progress) { OnLoadProgressMovedHandler(progress); }));
}

void LoadingBarManager::OnLoadProgressMovedHandler(float progress) { _targetFillAmount = progress; }

void LoadingBarManager::Start() {
  if (panel) panel->SetActive(true);
  _isLoading = true;
}

void LoadingBarManager::Update() {
  if (!_isLoading || !loadingBarFill) return;
  const float current = loadingBarFill->fillAmount();
  // A 0.02 s frame gives a step of 0.05, moving a fill of 0.3 with target 0.6 to 0.315. From 0.4 s
  // on the clamp holds the step at 1, so a long frame lands on the target and does not overshoot.
  const float step = engine::Mathf::Clamp01(engine::Time::deltaTime() * 2.5f);
  loadingBarFill->setFillAmount(current + (_targetFillAmount - current) * step);
  const float fill = loadingBarFill->fillAmount();
  if (barPercent) barPercent->text = std::to_string(engine::Mathf::RoundToInt(fill * 100.0f)) + "%";
  // Each step covers a share of the gap, so the fill may only creep toward 1; the threshold lets
  // the bar finish.
  if (fill >= 0.99f) {
    if (panel) panel->SetActive(false);
    _isLoading = false;
  }
}

}  // namespace Core
