// The village's way into a battle. A click asks for a deck of as many kinds
// as the barracks level calls for (at most 3) and opens the deck-control
// popup when it falls short; without a barracks it says so. Otherwise it
// marks the coming load as a war, waits for the versus panel to move in,
// starts the battle load and sends the menu click. One start per scene: a
// click while a start runs does nothing more.
//
// Logged in, the battle's opponent comes from the leaderboard through the
// matchmaker, looked up while the versus panel covers the screen; when none
// can be loaded the versus panel says so and the battle plays a generated
// one.
// Offline the battle plays a generated opponent, with a console line.
#pragma once

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/di/Container.h"

namespace engine::ui {
class Button;
}

namespace Core {
class SceneLoader;
class SceneTransitionManager;
}  // namespace Core

namespace PlayFabSystems {
class Matchmaker;
}

namespace Global::Data {
class BuildingDynamicDataProvider;
class GameDataContainer;
class SoldierDynamicDataProvider;
}  // namespace Global::Data

namespace InVillage {
class UIButtonActionManager;
}

namespace WarZone {
class VSPanelManager;
}

namespace InGameUI {

class UIBattleButton final : public engine::MonoBehaviour {
 public:
  static constexpr const char* kNoBarracksMessage = "You have to build Barracks";
  static constexpr int kBarracksId = 30;
  static constexpr const char* kNoOpponentMessage = "No opponent found online";
  static constexpr const char* kOfflineLogLine = "Offline: the battle is against a generated opponent";
  // How long the search for a next candidate may run on before the battle
  // starts without it (real seconds).
  static constexpr double kSearchWaitSeconds = 10.0;

  void Construct(WarZone::VSPanelManager* vsPanelManager, Core::SceneLoader* sceneLoader,
                 Core::SceneTransitionManager* sceneTransition, Global::Data::GameDataContainer* gameDataContainer,
                 InVillage::UIButtonActionManager* uiButtonActionManager);
  // Takes the project-wide matchmaker the battle's opponent comes through,
  // when there is one (without it the battle plays a generated opponent).
  void Inject(engine::di::Container& container);
  // The caller does not wait for it.
  engine::Task<> BattleButtonOnClick();

  bool IsBattleInProgress() const { return _isBattleInProgress; }

 private:
  // Loads the leaderboard opponent; says so when there is none.
  static engine::Task<> LoadOpponent(PlayFabSystems::Matchmaker* matchmaker, WarZone::VSPanelManager* versus);

 public:
  // Authored: the click calls BattleButtonOnClick.
  engine::ui::Button* button = nullptr;

 private:
  Global::Data::SoldierDynamicDataProvider* _soldierDynamicDataProvider = nullptr;
  Core::SceneLoader* _sceneLoader = nullptr;
  Core::SceneTransitionManager* _sceneTransition = nullptr;
  WarZone::VSPanelManager* _vsPanelManager = nullptr;
  Global::Data::BuildingDynamicDataProvider* _buildingDynamicDataProvider = nullptr;
  InVillage::UIButtonActionManager* _uiButtonActionManager = nullptr;
  PlayFabSystems::Matchmaker* _matchmaker = nullptr;
  bool _isBattleInProgress = false;
  engine::Subscription _click;
};

}  // namespace InGameUI
