// One deploy button of the battle's deployment bar: it shows its soldier
// kind's level, charge time and charges, runs the kind's charge producer
// (its fill image drains once per charge period) and spends one charge per
// press, asking the soldier hub for a soldier. At Victory it stops charging;
// a press on charges left still spends one (the spawner refuses it).
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/tween/Tween.h"
#include "game/battle/charges/UserWarZoneResourceProduction.h"
#include "game/battle/flow/WarGameState.h"
#include "game/battle/flow/WarZoneFinishController.h"
#include "game/battle/soldier/WarZoneSoldierInputActionManager.h"
#include "game/common/BarracksSoldier.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
namespace Global::Data {
class SoldierTypeData;
}

namespace WarZone {

class SoldierSpawnAreaController final : public engine::MonoBehaviour {
 public:
  void Construct(WarZoneSoldierInputActionManager* actionManager, WarZoneFinishController* finishController);

  // Shows the kind, makes its producer (which starts on the battle's start
  // signal) and listens to the button.
  void InitSpawnArea(int level, Global::Data::SoldierTypeData* typeData);
  void HandleOnButtonClicked();
  void OnProductionUpdateHandler(int productionAmount);
  void OnResourceProducedHandler(int productionAmount);
  void OnGameStateChangedHandler(WarGameState state);
  // Stops the producer and drops its handlers, once.
  void RemoveHandlers();

  engine::ui::Button* SoldierButton() const { return soldierButton; }
  ::Global::Data::BarracksSoldier BarracksSoldier() const { return _barracksSoldier; }
  UserWarZoneResourceProduction* Production() const { return _userWarZoneResourceProduction.get(); }
  bool IsActive() const { return _isActive; }

  // Set on the template.
  engine::ui::Text* levelText = nullptr;
  engine::ui::Text* costText = nullptr;
  engine::ui::Text* productionText = nullptr;
  // The kind's name, so that a button without art still reads.
  engine::ui::Text* nameText = nullptr;
  engine::ui::Image* soldierImage = nullptr;
  // The charge's fill.
  engine::ui::Image* productionImage = nullptr;
  engine::ui::Button* soldierButton = nullptr;

 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  WarZoneSoldierInputActionManager* _soldierInputActionManager = nullptr;
  WarZoneFinishController* _finishController = nullptr;
  std::unique_ptr<UserWarZoneResourceProduction> _userWarZoneResourceProduction;
  Global::Data::SoldierTypeData* _typeData = nullptr;
  engine::tween::Tween _produceTween;
  ::Global::Data::BarracksSoldier _barracksSoldier = ::Global::Data::BarracksSoldier::Barbarian;
  bool _isActive = false;
  engine::Subscription _stateChanged;
  engine::Subscription _click;
};

}  // namespace WarZone
