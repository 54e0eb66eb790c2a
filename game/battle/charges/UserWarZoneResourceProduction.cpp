/*
 * Counts the player's charges and shows each period as a draining image. The start signal from the
 * event bus starts the fill and the base timer together, and each elapsed timer refills the image
 * and adds one charge.
 */
#include "game/battle/charges/UserWarZoneResourceProduction.h"

#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "game/core/events/EventBusProvider.h"

namespace WarZone {

UserWarZoneResourceProduction::UserWarZoneResourceProduction(engine::ui::Image* productImage, int cost)
    : _productImage(productImage) {
  CreateTime = static_cast<float>(cost);
}

// The bus is given a raw pointer to this object, so it must be withdrawn before the object goes.
UserWarZoneResourceProduction::~UserWarZoneResourceProduction() { UnSubscribe(); }

void UserWarZoneResourceProduction::Subscribe() {
  if (_subscribed) return;
  _subscribed = true;
  Events::EventBusProvider::Instance().Subscribe<Events::PrepareWarStatusEvent>(this);
}

void UserWarZoneResourceProduction::UnSubscribe() {
  if (_subscribed) {
    _subscribed = false;
    Events::EventBusProvider::Instance().UnSubscribe<Events::PrepareWarStatusEvent>(this);
  }
  // Done even if Subscribe was never called, since StartTimer can be called directly.
  _produceTween.Kill();
  StopTimer();
}

void UserWarZoneResourceProduction::Handle(Events::PrepareWarStatusEvent& e) {
  if (!e.IsStart) StartTimer();
}

void UserWarZoneResourceProduction::StartTimer() {
  RestartFill();
  WarZoneResourceProduction::StartTimer();
}

void UserWarZoneResourceProduction::OnTimerElapsed() {
  RestartFill();
  SetProduceAmount(ProduceAmount() + 1);
}

void UserWarZoneResourceProduction::RestartFill() {
  // Two live tweens would both write the same fill amount.
  _produceTween.Kill();
  engine::ui::Image* image = _productImage.get();
  // Once the image is gone, charges still count, just without a fill.
  if (!image) return;
  image->setFillAmount(1);
  _produceTween = engine::tween::Fill(image, 0.01f, CreateTime).SetEase(engine::tween::Ease::Linear);
}

}  // namespace WarZone
