/*
 * Takes a press of the battle button through to the war zone scene. BattleButtonOnClick first
 * checks the deck and the barracks, then brings in the versus panel, awaits LoadOpponent and loads
 * the scene. LoadOpponent leaves either a complete opponent in the matchmaker or none, and returns
 * normally in both cases, so the battle starts even when the search finds nobody. Construct must
 * have run for the button to react.
 */
#include "game/interface/UIBattleButton.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <functional>
#include <string>

#include "engine/async/DestroyToken.h"
#include "engine/async/LoopAwaiter.h"
#include "engine/backend/LocalBackendClient.h"
#include "engine/core/Console.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/battle/versus/VSPanelManager.h"
#include "game/core/notifications/StaticNotificationSender.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/data/dynamic/SoldierDeck.h"
#include "game/data/dynamic/SoldierDynamicDataProvider.h"
#include "game/online/analytics/AnalyticsManager.h"
#include "game/online/matchmaking/Matchmaker.h"
#include "game/startup/SceneLoader.h"
#include "game/startup/SceneTransitionManager.h"
#include "game/village/hubs/UIButtonActionManager.h"

namespace InGameUI {

void UIBattleButton::Construct(WarZone::VSPanelManager* vsPanelManager, Core::SceneLoader* sceneLoader,
                               Core::SceneTransitionManager* sceneTransition,
                               Global::Data::GameDataContainer* gameDataContainer,
                               InVillage::UIButtonActionManager* uiButtonActionManager) {
  _vsPanelManager = vsPanelManager;
  _sceneLoader = sceneLoader;
  _sceneTransition = sceneTransition;
  _uiButtonActionManager = uiButtonActionManager;
  if (gameDataContainer) {
    _buildingDynamicDataProvider = gameDataContainer->userBuildingDynamicDataProvider;
    _soldierDynamicDataProvider = gameDataContainer->soldierDynamicDataProvider;
  }
  // Assigning the member replaces an earlier subscription, so a repeated call does not make one
  // press count twice. Nobody awaits the click's task, hence Forget.
  _click = button ? button->onClick.Add([this] { BattleButtonOnClick().Forget(); }) : engine::Subscription();
}

void UIBattleButton::Inject(engine::di::Container& container) {
  _matchmaker = container.TryResolve<PlayFabSystems::Matchmaker>();
}

// Takes both services as parameters instead of reading the button's fields, because the button may
// be destroyed while this waits.
engine::Task<> UIBattleButton::LoadOpponent(PlayFabSystems::Matchmaker* matchmaker, WarZone::VSPanelManager* versus) {
  if (!matchmaker) co_return;
  // Read before the waiting, so the outcome is judged by the login state at the start.
  const bool online = engine::backend::LocalBackendClient::Current().IsLoggedIn();
  // Both tokens are taken while the objects still exist; later they can be asked without touching
  // an object that may be gone.
  const engine::CancellationToken alive = engine::GetCancellationTokenOnDestroy(matchmaker);
  const engine::CancellationToken versusAlive =
      versus ? engine::GetCancellationTokenOnDestroy(versus) : engine::CancellationToken();
  std::string failure;
  try {
    // Offline this takes a frame and clears any earlier opponent.
    co_await matchmaker->LoadOpponentData();
    // A failed check goes on to the next candidate unawaited; the battle
    // waits for it, for a while.
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(kSearchWaitSeconds * 1000));
    // Named first: GCC 12 destroys a lambda temporary of a co_await
    // expression twice.
    std::function<bool()> searching = [matchmaker, until] {
      return matchmaker->IsSearching() && std::chrono::steady_clock::now() < until;
    };
    // The token ends the wait if the matchmaker is destroyed, since the condition reads it each
    // time.
    co_await engine::WaitWhile(searching, alive);
  } catch (const std::exception& e) {
    // A failed load does not stop the battle; its text is only kept for the log line below.
    failure = e.what();
  }
  // Must come before the matchmaker is used again.
  if (alive.IsCancellationRequested()) co_return;
  if (!online) {
    engine::Debug::Log(kOfflineLogLine);
    co_return;
  }
  // An opponent that is present counts, even if the search also reported an error.
  if (matchmaker->HasOpponent()) {
    engine::Debug::Log("The battle's opponent: " + matchmaker->OpponentName().value_or(std::string()));
    co_return;
  }
  // The battle must not fight a half-loaded opponent.
  matchmaker->opponentInfo.reset();
  engine::Debug::Log(std::string("No opponent from the leaderboard") + (failure.empty() ? "" : ": " + failure));
  // The versus panel covers the village's messages.
  if (versus && !versusAlive.IsCancellationRequested()) versus->ShowNote(kNoOpponentMessage);
}

engine::Task<> UIBattleButton::BattleButtonOnClick() {
  const int barracksLevel =
      _buildingDynamicDataProvider ? _buildingDynamicDataProvider->BuildingMapData().GetBarracksLevel() : 0;
  // The deck needs one soldier per barracks level, up to three: level 2 asks for 2, level 5 for 3.
  // A missing provider gives 0 and is caught by the barracks check below.
  const size_t required = static_cast<size_t>(std::min(barracksLevel, 3));
  Global::Data::SoldierDeck* deck = _soldierDynamicDataProvider ? _soldierDynamicDataProvider->SoldierDeck() : nullptr;
  const size_t held = deck && deck->Soldiers() ? deck->Soldiers()->size() : 0;
  // A missing deck counts as empty, so the player is sent to the deck popup instead of into
  // battle.
  if (held < required) {
    if (_uiButtonActionManager)
      _uiButtonActionManager->OnPanelOpenButtonClick.Invoke(InVillage::UIPanelEnum::DeckControlPopup);
    co_return;
  }
  Global::Data::BuildingContentPtr barracks;
  if (!_buildingDynamicDataProvider || !_buildingDynamicDataProvider->GetBuildingData(kBarracksId, barracks)) {
    if (auto* sender = Core::StaticNotificationSender::Instance()) sender->MessageSender(kNoBarracksMessage);
    co_return;
  }
  if (_isBattleInProgress) co_return;
  // Set before the first co_await, so a second press while the versus panel moves in ends at the
  // check above. Presses refused earlier leave it untouched.
  _isBattleInProgress = true;
  if (_sceneTransition) _sceneTransition->LoadWarZoneType = Core::LoadWarZoneType::War;

  // The services outlive the village; this button may not (the await
  // resumes after the versus panel has moved in).
  Core::SceneLoader* loader = _sceneLoader;
  PlayFabSystems::Matchmaker* matchmaker = _matchmaker;
  WarZone::VSPanelManager* versus = _vsPanelManager;
  std::exception_ptr failure;
  try {
    // Awaited first, so the panel is already in place during the search and can show the note.
    if (versus) co_await versus->Bring();
    co_await LoadOpponent(matchmaker, versus);
    if (loader) loader->LoadWarZoneScene();
  } catch (...) {
    // Held back so that the menu click is still sent after a failure, then rethrown.
    failure = std::current_exception();
  }
  AnalyticsManager::AnalyticsManager::SendMenuClick("battle");
  if (failure) std::rethrow_exception(failure);
}

}  // namespace InGameUI
