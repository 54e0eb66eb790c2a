// One soldier kind's looks and battle timing: icons, animator overrides by
// level, unit and target type, charge time, animation offset and attack
// timing. Sprites and overrides are held by name; empty means none.
#pragma once

#include <cstdint>
#include <string>

#include "engine/platform/Assets.h"
#include "game/common/BarracksSoldier.h"
#include "game/common/TargetType.h"
#include "game/common/UnitType.h"
#include "game/data/types/AnimatorData.h"

namespace Global::Data {

class SoldierTypeData final : public engine::ScriptableObject {
 public:
  int ID() const { return id; }
  int CreateTime() const { return createTime; }
  BarracksSoldier Type() const { return type; }
  WarZone::UnitType UnitType() const { return unitType; }
  WarZone::TargetType TargetType() const { return targetType; }
  int OffSet() const { return offSet; }
  int AttackDamageDelay() const { return attackDamageDelay; }
  float AttackAnimationSpeed() const { return attackAnimationSpeed; }
  // The display name; when none is authored, the kind's enumeration name,
  // which is then kept.
  const std::string& Name();

  const std::string& GetSoldierSpriteForUI(bool isActive) const { return isActive ? spriteForUI : spriteForUIDeActive; }
  // The level's override; the level-1 override when the level has none;
  // empty without animator data.
  std::string GetSoldierAnimatorDataByLevel(int level) const;
  void ChangeOffSet(int value) { offSet = value; }

  // The authoring check: id and name from the kind.
  void OnValidate();
  void FixName() {}

  void Read(const engine::Json& json, engine::AssetReader& reader) override;

  BarracksSoldier type = BarracksSoldier::Barbarian;
  WarZone::UnitType unitType = WarZone::UnitType::Ground;
  WarZone::TargetType targetType = WarZone::TargetType::Ground;
  int32_t id = 0;
  AnimatorData* animator = nullptr;
  std::string spriteForUI;
  std::string spriteForUIDeActive;
  // Whole seconds: the kind's charge period in battle.
  int32_t createTime = 0;
  // Degrees: where the battle animation starts.
  int32_t offSet = 0;
  // Milliseconds from the start of an attack to its damage.
  int32_t attackDamageDelay = 0;
  float attackAnimationSpeed = 1;
  std::string _name;
};

}  // namespace Global::Data
