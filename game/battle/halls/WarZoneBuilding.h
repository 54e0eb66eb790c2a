// A town hall in battle: the target whose fall ends the battle (the
// opponent's wins it, the player's loses it). Its parts (IWarZoneBuilding)
// share one WarZoneBuildingSharedData; damage arrives through OnTakeDamage,
// which the health part handles.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/battle/halls/WarZoneBuildingSharedData.h"
#include "game/battle/targets/ITarget.h"

namespace WarZone {

class IWarZoneBuilding;

class WarZoneBuilding final : public engine::MonoBehaviour, public ITarget {
 public:
  // Attackers stop this much farther from the hall's position than from a soldier's.
  static constexpr float kOffset = 2.5f;

  // Takes the side, its own transform and the offset, builds the shared data
  // and initialises every part in hierarchy order. (It returns a value so
  // that the container does not take it for an injection method.)
  bool Initialize(int level, TargetOwnType ownType, int health, WarZoneFinishController* finishController,
                  UIWarZoneCurrencyManager* currencyManager);
  // A new level and full hit points for every part.
  void ReInitialize(int level, int health);

  const Global::Data::BuildingTypeData* TypeData() const { return typeData; }
  // Null before Initialize.
  const WarZoneBuildingSharedData* SharedData() const { return _sharedData.get(); }

  engine::Transform* Transform() const override { return _transform; }
  void SetTransform(engine::Transform* value) { _transform = value; }
  TargetOwnType OwnType() const override { return _ownType; }
  void SetOwnType(TargetOwnType ownType) override { _ownType = ownType; }
  WarZone::UnitType UnitType() const override { return UnitType::Ground; }
  float Offset() const override { return _offset; }
  void SetOffset(float offset) override { _offset = offset; }
  engine::Event<ITarget*>& OnDead() override { return _onDead; }
  engine::Event<int>& OnTakeDamage() override { return _onTakeDamage; }

  // Set on the template: the town hall's type data.
  const Global::Data::BuildingTypeData* typeData = nullptr;

 private:
  std::shared_ptr<WarZoneBuildingSharedData> _sharedData;
  WarZoneFinishController* _finishController = nullptr;
  std::vector<IWarZoneBuilding*> _iWarZoneBuildings;
  TargetOwnType _ownType = TargetOwnType::User;
  engine::Transform* _transform = nullptr;
  engine::Event<ITarget*> _onDead;
  engine::Event<int> _onTakeDamage;
  float _offset = 0;
};

}  // namespace WarZone
