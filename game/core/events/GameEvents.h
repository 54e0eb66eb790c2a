// The general bus events: game-state changes, particle and camera-shake
// requests and interface sounds. All are value events.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "game/common/GameStateEnum.h"
#include "game/common/SFXUISound.h"
#include "game/core/events/IEvent.h"

namespace engine {
class Transform;
}

namespace Events {

struct GameStateEnterEvent : ValueEvent {
  Core::GameStateEnum CurrentState{};
};

struct GameStateExitEvent : ValueEvent {
  Core::GameStateEnum CurrentState{};
};

// ActiveParticleType (a particle spawn type) selects which one of the seven
// kind fields holds the particle kind; the others are not read.
struct ParticleSpawnEvent : ValueEvent {
  engine::Vector3 spawnPosition;
  engine::Vector3 targetPosition;
  engine::Transform* spawnParent = nullptr;  // the publisher's, valid for the publish
  bool isMove = false;
  int32_t ActiveParticleType = 0;
  int32_t Type = 0;
  int32_t projectileDamageType = 0;
  int32_t damageType = 0;
  int32_t villageType = 0;
  int32_t WarZoneType = 0;
  int32_t BuildingDamageType = 0;
  int32_t CharacterMeleeDamageType = 0;
};

struct CameraShakeEvent : ValueEvent {};

struct SoundFXEvent : ValueEvent {
  SFXUISound UIType{};
};

}  // namespace Events
