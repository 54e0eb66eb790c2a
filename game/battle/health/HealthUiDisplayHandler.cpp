/*
 * Feeds a health source's ratios into a bar's fill. Initialized subscribes to the source, and each
 * update passes through the handler, which reveals the bar if needed.
 */
#include "game/battle/health/HealthUiDisplayHandler.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/battle/health/IHealthValueController.h"
#include "game/battle/health/UIImageFillerWarZone.h"

namespace WarZone {

void HealthUiDisplayHandler::Initialized(IHealthValueController* healthValueController) {
  _healthValueController = healthValueController;
  _subscription.Reset();
  if (healthValueController)
    _subscription = healthValueController->OnHealthValueUpdated().Add(
        [this](float division) { HandleOnHealthValueUpdated(division); });
}

void HealthUiDisplayHandler::HandleOnHealthValueUpdated(float division) {
  // The canvas's own enabled flag marks the first update, so the parent is activated together with
  // the canvas and not again on later hits.
  if (_canvas && !_canvas->enabled()) {
    _canvas->setEnabled(true);
    if (_parentHealthCanvas) _parentHealthCanvas->SetActive(true);
  }
  if (_healthImage) _healthImage->SetFillAmount(division > 0 ? division : 0.0f);
}

}  // namespace WarZone
