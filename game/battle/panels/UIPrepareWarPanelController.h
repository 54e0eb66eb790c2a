// The preparation panel: shown until the start signal hides it, with the
// next-opponent, back-to-village and surrender actions.
//
// Next runs one at a time: it announces the request, closes the curtain,
// loads an opponent and reloads the battle (which makes a new opponent). A
// scene load begun meanwhile cancels it and nothing is reloaded; any other
// failure goes to the console and the battle reloads all the same, so the
// curtain never stays shut. Back to village acts once.
#pragma once

#include <memory>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "game/core/events/GenericEventHandler.h"
#include "game/core/events/WarEvents.h"

namespace engine {
class GameObject;
}
namespace Core {
class CloudTransition;
class SceneLoader;
}  // namespace Core
namespace PlayFabSystems {
class Matchmaker;
}

namespace WarZone {

class UIWinLosePanelProvider;

class UIPrepareWarPanelController final : public engine::MonoBehaviour {
 public:
  static constexpr const char* kNextLogLine = "UI PREPARE WAR PANEL WORLD MANAGE";

  void Construct(PlayFabSystems::Matchmaker* matchmaker, Core::SceneLoader* sceneLoader,
                 UIWinLosePanelProvider* uiWinLosePanelManagerBase, Core::CloudTransition* cloudTransition);

  void Handle(Events::PrepareWarStatusEvent& e);
  void Next();
  void BackToVillage();
  // Straight to the win-lose panels; before the battle started they show
  // nothing.
  void SurrenderButtonClick();

  bool IsNextInProgress() const { return isNextInProgress; }

  // Set on the scene.
  engine::GameObject* panelPrepare = nullptr;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Task<> RunNext();

  PlayFabSystems::Matchmaker* matchmaker = nullptr;
  Core::SceneLoader* sceneLoader = nullptr;
  UIWinLosePanelProvider* _uiWinLosePanelManagerBase = nullptr;
  Core::CloudTransition* _cloudTransition = nullptr;
  bool isNextInProgress = false;
  bool isBackInProgress = false;
  std::unique_ptr<Events::GenericEventHandler<Events::PrepareWarStatusEvent>> _statusEvent;
};

}  // namespace WarZone
