// Drives an agent's animator from where it faces as the main camera sees it:
// "DirectionX" and "DirectionZ" (the camera-space direction on the ground,
// normalised, its z in "DirectionX" and its x in "DirectionZ"), "Idle" (1 once
// the agent has arrived) and "Run" (1 after a homecoming). It does not
// subscribe to the bus itself: its owner hands it the homecoming.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/core/events/IEventHandler.h"
#include "game/core/events/VillageEvents.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

namespace VillagerSystems {

class DirectionalAnimator : public engine::MonoBehaviour,
                            public Events::IEventHandler<Events::VillagersHomecomingEvent> {
 public:
  inline static const std::string Run = "Run";
  inline static const std::string DirectionX = "DirectionX";
  inline static const std::string DirectionZ = "DirectionZ";
  inline static const std::string Idle = "Idle";

  void Handle(Events::VillagersHomecomingEvent e) override;

  // Authored.
  engine::Animator* _animator = nullptr;
  engine::NavMeshAgent* _agent = nullptr;

 protected:
  void Start() override;
  void FixedUpdate() override;
};

}  // namespace VillagerSystems
