/*
 * Ties one deploy button to one charge producer. Construct supplies the soldier hub and the game
 * state signal, and InitSpawnArea fills the widgets, builds the producer and starts listening for
 * presses. From then on the producer's callbacks drive the charge text and its punch, while a
 * press lowers the count and passes the soldier kind to the hub. The active flag gates presses and
 * clean-up, and InitSpawnArea is the one place that raises it.
 */
#include "game/battle/deploy/SoldierSpawnAreaController.h"

#include <string>

#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/flow/WarZoneFinishController.h"
#include "game/battle/soldier/WarZoneSoldierInputActionManager.h"
#include "game/data/types/SoldierTypeData.h"

namespace WarZone {

void SoldierSpawnAreaController::Construct(WarZoneSoldierInputActionManager* actionManager,
                                           WarZoneFinishController* finishController) {
  _soldierInputActionManager = actionManager;
  _finishController = finishController;
  // Drops the subscription of an earlier Construct, so a repeated call never listens twice and a
  // null finish controller leaves none behind.
  _stateChanged.Reset();
  if (_finishController)
    _stateChanged = _finishController->AddOnGameStateChangedAction(
        [this](WarGameState state) { OnGameStateChangedHandler(state); });
}

void SoldierSpawnAreaController::InitSpawnArea(int level, Global::Data::SoldierTypeData* typeData) {
  // Without type data nothing changes: an unset button stays inactive and ignores presses.
  if (!typeData) return;
  _isActive = true;
  _typeData = typeData;
  _barracksSoldier = typeData->Type();
  if (levelText) levelText->text = std::to_string(level);
  if (nameText) nameText->text = typeData->Name();
  if (soldierImage) soldierImage->sprite = engine::Sprite::Get(typeData->GetSoldierSpriteForUI(true));
  if (productionImage) productionImage->sprite = engine::Sprite::Get(typeData->GetSoldierSpriteForUI(false));
  if (costText) costText->text = std::to_string(typeData->CreateTime());
  if (productionText) productionText->text = "0";

  // A second set-up replaces the producer, so the old one is unsubscribed before make_unique's
  // result takes its place.
  if (_userWarZoneResourceProduction) _userWarZoneResourceProduction->UnSubscribe();
  _userWarZoneResourceProduction =
      std::make_unique<UserWarZoneResourceProduction>(productionImage, typeData->CreateTime());
  _userWarZoneResourceProduction->Subscribe();
  // The producer's callbacks hold this object, which is why RemoveHandlers clears them and
  // OnDestroy frees the producer.
  _userWarZoneResourceProduction->OnProductionUpdate = [this](int amount) { OnProductionUpdateHandler(amount); };
  _userWarZoneResourceProduction->OnResourceProduced = [this](int amount) { OnResourceProducedHandler(amount); };

  // The old click listener goes first; otherwise a button set up twice would spend two charges on
  // one press.
  _click.Reset();
  if (soldierButton) _click = soldierButton->onClick.Add([this] { HandleOnButtonClicked(); });
}

void SoldierSpawnAreaController::HandleOnButtonClicked() {
  if (!_isActive || !_userWarZoneResourceProduction) return;
  const int amount = _userWarZoneResourceProduction->ProduceAmount();
  if (amount <= 0) return;
  // The charge is spent before the hub is told, so its listeners already see the lower count. With
  // 3 charges, the text turns to 2 and then the soldier is asked for.
  _userWarZoneResourceProduction->SetProduceAmount(amount - 1);
  if (_soldierInputActionManager) _soldierInputActionManager->OnClickSoldierButton().Invoke(_barracksSoldier);
}

void SoldierSpawnAreaController::OnProductionUpdateHandler(int productionAmount) {
  if (productionText) productionText->text = std::to_string(productionAmount);
}

void SoldierSpawnAreaController::OnResourceProducedHandler(int) {
  // Charges can arrive while the last punch still runs. Killing it and putting the scale back to 1
  // makes each punch start from the same size, so cut-off punches cannot add up.
  _produceTween.Kill();
  if (!productionText) return;
  engine::Transform* rect = productionText->transform();
  rect->setLocalScale(engine::Vector3(1, 1, 1));
  _produceTween = engine::tween::PunchScale(rect, engine::Vector3(1.05f, 1.05f, 1.05f), 0.2f, 10, 1);
}

void SoldierSpawnAreaController::OnGameStateChangedHandler(WarGameState state) {
  // Victory alone stops the charging here; other states leave the producer as it is.
  if (state == WarGameState::Victory && _userWarZoneResourceProduction) _userWarZoneResourceProduction->UnSubscribe();
}

void SoldierSpawnAreaController::RemoveHandlers() {
  // Repeated disables do nothing after the first, and presses are ignored until InitSpawnArea runs
  // again.
  if (!_isActive) return;
  _isActive = false;
  if (_userWarZoneResourceProduction) {
    _userWarZoneResourceProduction->UnSubscribe();
    _userWarZoneResourceProduction->OnProductionUpdate = nullptr;
    _userWarZoneResourceProduction->OnResourceProduced = nullptr;
  }
}

void SoldierSpawnAreaController::OnDisable() { RemoveHandlers(); }

void SoldierSpawnAreaController::OnDestroy() {
  // The tween works on the text's transform and both subscriptions call into this object, so all
  // are ended before it goes away.
  _produceTween.Kill();
  _click.Reset();
  _stateChanged.Reset();
  _userWarZoneResourceProduction.reset();
}

}  // namespace WarZone
