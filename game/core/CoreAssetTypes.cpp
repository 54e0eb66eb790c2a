/*
 * Ties type names to C++ classes in the engine's asset database, through one helper that skips
 * names already taken. That makes the whole registration repeatable.
 */
#include "game/core/CoreAssetTypes.h"

#include <string>

#include "engine/platform/Assets.h"
#include "engine/platform/Json.h"
#include "game/core/audio/AudioEventReference.h"
#include "game/core/audio/GameSoundDataContainer.h"
#include "game/core/camera/CameraShakeData.h"
#include "game/core/conditions/ConditionGroup.h"
#include "game/core/conditions/SafeConditionStrategy.h"
#include "game/core/conditions/UnsafeConditionStrategy.h"
#include "game/core/conditions/VillageUpgradeConditionStrategy.h"
#include "game/core/particles/DefaultParticleFactory.h"
#include "game/core/pools/Pool.h"
#include "game/core/state/GameState.h"
#include "game/core/state/GameStateMachine.h"
#include "game/core/state/StateManager.h"

namespace Core {

namespace {
// The name is passed by hand and not derived from T, so renaming a class leaves the name used for
// lookup unchanged.
template <class T>
void Register(const std::string& typeName) {
  // The check is by name alone: an earlier registration stays in force, even if it was made for
  // another class.
  if (!engine::AssetDatabase::IsTypeRegistered(typeName)) engine::AssetDatabase::RegisterType<T>(typeName);
}
}  // namespace

// Names carry no namespace, so Zarn::PoolSystem::Pool takes plain "Pool" and must not share it
// with another class.
void RegisterCoreAssetTypes() {
  Register<StateManager>("StateManager");
  Register<GameStateMachine>("GameStateMachine");
  Register<GameState>("GameState");
  Register<ConditionGroup>("ConditionGroup");
  Register<SafeConditionStrategy>("SafeConditionStrategy");
  Register<UnsafeConditionStrategy>("UnsafeConditionStrategy");
  Register<VillageUpgradeConditionStrategy>("VillageUpgradeConditionStrategy");
  Register<Zarn::PoolSystem::Pool>("Pool");
  Register<EcsParticleSystem::DefaultParticleFactory>("DefaultParticleFactory");
  Register<CameraShakeData>("CameraShakeData");
  Register<AudioEventReference>("AudioEventReference");
  Register<GameSoundDataContainer>("GameSoundDataContainer");
}

}  // namespace Core
