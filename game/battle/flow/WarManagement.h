// The battle's finish: on every change of the battle state it shows the
// stolen loot, runs the scene's finish hooks and plays the result sound; its
// button leads back to the village behind the cloud curtain. When it starts
// it sends the battle's start signal, whatever brought the battle in.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/battle/flow/WarGameState.h"
#include "game/battle/flow/WarZoneFinishController.h"
#include "game/data/container/StolenCurrenciesHolder.h"
#include "game/startup/SceneLoader.h"
#include "game/startup/audio/AudioManager.h"

namespace engine::ui {
class Text;
}

namespace WarZone {

class WarManagement final : public engine::MonoBehaviour {
 public:
  void Construct(Core::SceneLoader* sceneLoader, WarZoneFinishController* warZoneFinishController,
                 Global::Data::StolenCurrenciesHolder* stolenCurrenciesHolder, Core::AudioManager* audioManager);

  // Texts, onFinish, then at Defeat onDefeat and "Lose", at Victory
  // onVictory and "Victory".
  void OnGameStateChangeHandler(WarGameState state);
  // The finish view's button. A second press while the village loads does
  // nothing: one load, one curtain.
  void BackToVillage();

  // Set on the scene.
  engine::ui::Text* earningGoldText = nullptr;
  engine::ui::Text* earningElixirText = nullptr;
  // Wired by the scene (its finish, victory and defeat views).
  engine::Event<> onFinish;
  engine::Event<> onVictory;
  engine::Event<> onDefeat;

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  Core::SceneLoader* _sceneLoader = nullptr;
  WarZoneFinishController* _finishController = nullptr;
  Global::Data::StolenCurrenciesHolder* _stolenCurrenciesHolder = nullptr;
  Core::AudioManager* _audioManager = nullptr;
  engine::Subscription _stateChanged;
  bool _leaving = false;
};

}  // namespace WarZone
