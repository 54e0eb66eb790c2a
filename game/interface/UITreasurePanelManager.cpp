/*
 * Keeps the two section buttons in step with a horizontal scrollbar and scrolls it by tween.
 * Clicks only move the bar; the lit button follows from the bar's value through
 * OnValueChangeSlider.
 */
#include "game/interface/UITreasurePanelManager.h"

#include "engine/core/GameObject.h"
#include "engine/tween/To.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"

namespace InGameUI {

namespace {
constexpr float kScrollSeconds = 0.25f;

void Show(engine::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}
}  // namespace

void UITreasurePanelManager::Start() {
  engine::ui::Scrollbar* bar = scrollRect ? scrollRect->horizontalScrollbar() : nullptr;
  if (!bar) return;
  _valueChanged = bar->onValueChanged.Add([this](float v) { OnValueChangeSlider(v); });
  // Lights the right button for the starting position, before any change has been reported.
  OnValueChangeSlider(bar->value());
}

void UITreasurePanelManager::OnDisable() { ResetTween(); }

void UITreasurePanelManager::OnDestroy() {
  ResetTween();
  _valueChanged.Reset();
}

void UITreasurePanelManager::OnValueChangeSlider(float value) {
  // The limit itself counts as resources: with passLimit 0.5, 0.5 lights resources and 0.49 lights
  // gems.
  const bool resources = value >= passLimit;
  Show(resourcesButtonActiveImage, resources);
  Show(gemsButtonDeActiveImage, resources);
  Show(gemsButtonActiveImage, !resources);
  Show(resourcesButtonDeActiveImage, !resources);
}

void UITreasurePanelManager::OnClickGemsButton() { ScrollTo(0); }

void UITreasurePanelManager::OnClickResourcesButton() { ScrollTo(passLimit); }

void UITreasurePanelManager::ResetTween() {
  if (_tween.IsActive()) _tween.Kill();
}

void UITreasurePanelManager::ScrollTo(float target) {
  // Two tweens writing to the same bar would pull against each other.
  ResetTween();
  engine::ui::Scrollbar* bar = scrollRect ? scrollRect->horizontalScrollbar() : nullptr;
  if (!bar) return;
  // The closing setValue lands exactly on the target; stopping just short of passLimit would leave
  // gems lit.
  _tween = engine::tween::To<float>([bar] { return bar->value(); }, [bar](float v) { bar->setValue(v); }, target,
                                    kScrollSeconds)
               .SetEase(engine::tween::Ease::OutFlash)
               .OnComplete([bar, target] { bar->setValue(target); });
}

}  // namespace InGameUI
