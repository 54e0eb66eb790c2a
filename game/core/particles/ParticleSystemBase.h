// The scene component that answers particle requests of event type T from
// the bus. While enabled it is subscribed and its factory's pools exist; on
// disable it unsubscribes and the pools (every item with them) go.
#pragma once

#include "engine/core/Component.h"
#include "game/core/events/EventBusProvider.h"
#include "game/core/events/IEventHandler.h"
#include "game/core/particles/ParticleFactoryBase.h"

namespace EcsParticleSystem {

template <Events::BusEvent T>
class ParticleSystemBase : public engine::MonoBehaviour, public Events::IEventHandler<T> {
 public:
  void Handle(Events::EventArg<T> e) override { TriggerParticle(e); }
  virtual void TriggerParticle(T e) = 0;

  // The factory in use, set when enabled.
  IParticleFactory* ParticleFactory = nullptr;
  // Authored.
  ParticleFactoryBase* _particleFactory = nullptr;

 protected:
  void OnEnable() override {
    ParticleFactory = _particleFactory;
    Events::EventBusProvider::Instance().Subscribe<T>(this);
    if (ParticleFactory) ParticleFactory->Initialize();
  }
  void OnDisable() override {
    Events::EventBusProvider::Instance().UnSubscribe<T>(this);
    if (ParticleFactory) ParticleFactory->Destructor();
  }
};

}  // namespace EcsParticleSystem
