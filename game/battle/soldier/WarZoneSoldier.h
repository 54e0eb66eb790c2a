// One soldier on the battle map, of either side, and itself a target. The
// spawner starts it with OnSpawn and then registers it; from then on it
// chooses the nearest opposing target it can hit whenever the target list
// changes, and its state decides each frame between moving and attacking.
// At Victory it drops its target and stands idle for the rest of the scene.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/battle/flow/WarGameState.h"
#include "game/battle/targets/ITarget.h"

namespace engine {
class NavMeshAgent;
class SpriteRenderer;
}  // namespace engine

namespace Global::Data {
class SoldierTypeData;
struct SoldierData;
}  // namespace Global::Data

namespace WarZone {

class IWarZoneSoldierComponent;
class WarZoneFinishController;
class WarZoneSoldierSharedData;
class WarZoneSoldierState;
class WarZoneTargetContainer;

class WarZoneSoldier final : public engine::MonoBehaviour, public ITarget {
 public:
  WarZoneSoldier();
  ~WarZoneSoldier() override;

  // Starts the soldier at the level's entry of its balance record. A level
  // without an entry is refused with a console error and starts nothing
  // (false); the spawner checks before it creates the soldier.
  bool OnSpawn(TargetOwnType ownType, WarZoneTargetContainer* targetContainer,
               const Global::Data::SoldierData& soldierData, int soldierLevel,
               WarZoneFinishController* finishController);
  // The nearest opposing target this soldier can hit; on equal distances the
  // one registered earlier.
  void FindTarget();
  void OnGameStateChangedHandler(WarGameState state);

  engine::Transform* Transform() const override;
  TargetOwnType OwnType() const override { return _ownType; }
  void SetOwnType(TargetOwnType ownType) override { _ownType = ownType; }
  WarZone::UnitType UnitType() const override;
  float Offset() const override { return _offset; }
  void SetOffset(float offset) override { _offset = offset; }
  engine::Event<ITarget*>& OnDead() override { return _onDead; }
  engine::Event<int>& OnTakeDamage() override { return _onTakeDamage; }

  Global::Data::SoldierTypeData* TypeData() const { return typeData; }
  WarZoneSoldierSharedData* SharedData() const { return _sharedData.get(); }
  WarZoneSoldierState* State() const { return _warZoneSoldierState.get(); }

  // Set on the template.
  Global::Data::SoldierTypeData* typeData = nullptr;
  engine::NavMeshAgent* navMeshAgent = nullptr;
  // The placeholder body, tinted by side when the soldier spawns.
  engine::SpriteRenderer* sideTint = nullptr;
  engine::Color userColor{0.35f, 0.55f, 1.0f, 1};
  engine::Color enemyColor{1.0f, 0.35f, 0.3f, 1};

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void CreateSharedData(const Global::Data::SoldierData& soldierData, int soldierLevel);
  void SetTarget(ITarget* target);

  std::unique_ptr<WarZoneSoldierSharedData> _sharedData;
  WarZoneTargetContainer* _targetContainer = nullptr;
  std::unique_ptr<WarZoneSoldierState> _warZoneSoldierState;
  WarZoneFinishController* _finishController = nullptr;
  std::vector<IWarZoneSoldierComponent*> _components;
  TargetOwnType _ownType = TargetOwnType::User;
  float _offset = 0;
  engine::Event<ITarget*> _onDead;
  engine::Event<int> _onTakeDamage;
  engine::Subscription _gameStateHandler;
  engine::Subscription _targetListHandler;
  // On the current target's OnDead: a fallen target is never kept.
  engine::Subscription _targetDeadHandler;
};

}  // namespace WarZone
