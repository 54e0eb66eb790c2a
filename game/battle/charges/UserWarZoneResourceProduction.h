// The player's charge producer for one deck soldier, made by its deploy
// button. It starts (or restarts, keeping its count) on every start signal
// of the battle, and drains the button's fill image once per charge period.
#pragma once

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/battle/charges/WarZoneResourceProduction.h"
#include "game/core/events/IEventHandler.h"
#include "game/core/events/WarEvents.h"

namespace engine::ui {
class Image;
}

namespace WarZone {

class UserWarZoneResourceProduction final : public WarZoneResourceProduction,
                                            public Events::IEventHandler<Events::PrepareWarStatusEvent> {
 public:
  // `cost`: the kind's charge period in whole seconds.
  UserWarZoneResourceProduction(engine::ui::Image* productImage, int cost);
  ~UserWarZoneResourceProduction() override;

  // Listens for the start signal; a second call changes nothing.
  void Subscribe();
  // Stops listening, the fill and the interval.
  void UnSubscribe();

  // Refills the image and drains it again, then the interval.
  void StartTimer() override;
  // The start signal (IsStart false) starts the producer; IsStart true does nothing.
  void Handle(Events::PrepareWarStatusEvent& e) override;

 protected:
  void OnTimerElapsed() override;

 private:
  void RestartFill();

  engine::WeakRef<engine::ui::Image> _productImage;
  engine::tween::Tween _produceTween;
  bool _subscribed = false;
};

}  // namespace WarZone
