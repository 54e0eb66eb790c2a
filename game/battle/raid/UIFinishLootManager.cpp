/*
 * Fills the end-of-raid panel from battle events while the component is enabled. Loot, star and
 * destruction events update their texts and objects as they come, so the values are already in
 * place when the game-ended event opens the panel. The panel opens only if a start state was seen
 * before.
 */
#include "game/battle/raid/UIFinishLootManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace WarZone {

void UIFinishLootManager::OnEnable() {
  _gameEndedHandler = std::make_unique<Events::GenericEventHandler<Events::WinLoseGameEndedEvent>>(
      [this](Events::WinLoseGameEndedEvent& e) { OnGameEnded(e); });
  _collectLootHandler =
      std::make_unique<CollectLootEventHandler>([this](Events::CollectLootEvent& e) { OnCollectLoot(e); });
  // The row is read at each star: the scene may fill it after this enables.
  _collectStarHandler = std::make_unique<CollectStarEventHandler>([this](Events::CollectStarEvent& e) {
    // The lower bound is tested first, so a negative number never reaches the cast, where it would
    // turn into a huge index.
    if (e.StarNum >= 1 && static_cast<size_t>(e.StarNum) <= stars.size()) OnCollectStar(e);
  });
  _damagePercentHandler =
      std::make_unique<DamagePercentEventHandler>([this](Events::DestroyBuildingEvent& e) { OnDestroyBuilding(e); });
  _inWarGameStateHandler = std::make_unique<Events::GenericEventHandler<Events::InWarGameStateEvent>>(
      [this](Events::InWarGameStateEvent& e) { OnInWarGameState(e); });
}

// The handlers' callbacks capture this component, so they are dropped here and made anew at the
// next enable.
void UIFinishLootManager::OnDisable() {
  _gameEndedHandler.reset();
  _collectLootHandler.reset();
  _collectStarHandler.reset();
  _damagePercentHandler.reset();
  _inWarGameStateHandler.reset();
}

void UIFinishLootManager::OnGameEnded(Events::WinLoseGameEndedEvent&) {
  if (_isWarGameStart && panelReference) panelReference->SetActive(true);
}

void UIFinishLootManager::OnCollectLoot(Events::CollectLootEvent& e) {
  // The event carries running totals, so the text is replaced and nothing is added up here.
  if (goldText) goldText->text = std::to_string(e.TotalGoldLoot);
  if (elixirText) elixirText->text = std::to_string(e.TotalElixirLoot);
}

void UIFinishLootManager::OnCollectStar(Events::CollectStarEvent& e) {
  // Relies on the range check in the OnEnable callback. Star numbers start at 1, so star 3 lights
  // stars[2].
  if (engine::GameObject* star = stars[static_cast<size_t>(e.StarNum - 1)]) star->SetActive(true);
}

// The handler hands on what was destroyed.
void UIFinishLootManager::OnDestroyBuilding(Events::DestroyBuildingEvent& e) {
  const std::string shown = std::to_string(e.BuildingPercent) + "%";
  for (engine::ui::Text* text : totalDamageTexts)
    if (text) text->text = shown;
}

void UIFinishLootManager::OnInWarGameState(Events::InWarGameStateEvent& e) {
  if (e.IsWarGameStart()) _isWarGameStart = true;
}

}  // namespace WarZone
