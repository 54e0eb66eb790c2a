/*
 * Connects three battle events to the in-battle panel through handlers that live from OnEnable to
 * OnDisable. The start signal toggles the panel, star events light the row and swap the buttons,
 * and building events update the damage text.
 */
#include "game/battle/panels/UIInWarPanelManager.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace WarZone {

UIInWarStarter::UIInWarStarter(Callback action) : EventHandler(nullptr), _action(std::move(action)) {}

void UIInWarStarter::Handle(Events::InWarGameStateEvent& e) {
  if (_action) _action(e.IsWarGameStart());
}

void UIInWarPanelManager::OnEnable() {
  _inWarStarter = std::make_unique<UIInWarStarter>([this](bool start) { PanelInitialize(start); });
  // The row's length is fixed here, so stars must be filled in before the panel is enabled.
  _starController = std::make_unique<CollectStarEventHandler>(static_cast<int>(stars.size()),
                                                              [this](Events::CollectStarEvent& e) { StarUpdate(e); });
  _damageTextUpdater =
      std::make_unique<DamagePercentEventHandler>([this](Events::DestroyBuildingEvent& e) { DamageTextUpdate(e); });
}

// The handlers' callbacks capture this, so they must not outlive the enabled panel.
void UIInWarPanelManager::OnDisable() {
  _inWarStarter.reset();
  _starController.reset();
  _damageTextUpdater.reset();
}

// Either signal brings back the surrender button and hides the finish button.
void UIInWarPanelManager::PanelInitialize(bool isWarGameStart) {
  if (panelWarZone) panelWarZone->SetActive(isWarGameStart);
  ButtonActivator(false);
}

void UIInWarPanelManager::ButtonActivator(bool isFinishWarActive) {
  if (surrenderButton) surrenderButton->gameObject()->SetActive(!isFinishWarActive);
  if (finishWarButton) finishWarButton->gameObject()->SetActive(isFinishWarActive);
}

// The event's number only decides whether the handler calls this; the slot comes from the count. A
// first event numbered 3 lights slot 0 and brings up the finish button. The count is not reset
// when the panel is disabled.
void UIInWarPanelManager::StarUpdate(Events::CollectStarEvent&) {
  const int i = _starCount;
  if (i >= 0 && i < static_cast<int>(stars.size())) {
    StarActivator(i);
    if (i == 0) ButtonActivator(true);
  }
  ++_starCount;
}

// Does not check the index itself; StarUpdate does so before calling. Empty slots are skipped.
void UIInWarPanelManager::StarActivator(int starIndex) {
  if (auto* star = stars[static_cast<size_t>(starIndex)]) star->color = engine::Color::white();
}

void UIInWarPanelManager::DamageTextUpdate(Events::DestroyBuildingEvent& e) {
  if (totalDamageText) totalDamageText->text = std::to_string(e.BuildingPercent) + "%";
}

// Turns the button off after one click, so it cannot be pressed twice.
void UIInWarPanelManager::OnSurrenderButtonClick() {
  if (surrenderButton) surrenderButton->interactable = false;
}

void UIInWarPanelManager::OnFinishWarButtonClick() {
  if (finishWarButton) finishWarButton->interactable = false;
}

}  // namespace WarZone
