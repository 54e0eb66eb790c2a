/*
 * Loads one soldier kind and supplies its name and its animator override by level. Both have a
 * fallback: the name comes from the enumeration, the override from level 1.
 */
#include "game/data/types/SoldierTypeData.h"

#include "engine/platform/Json.h"

namespace Global::Data {

const std::string& SoldierTypeData::Name() {
  // Filling the name on first use is why this method is not const.
  if (_name.empty()) _name = engine::EnumName(type);
  return _name;
}

std::string SoldierTypeData::GetSoldierAnimatorDataByLevel(int level) const {
  if (!animator) return {};
  const std::string& byLevel = animator->GetAnimatorByLevel(level);
  // Levels beyond the list have already become the last model here, so level 1 is used only when
  // that model's name is empty.
  if (!byLevel.empty()) return byLevel;
  return animator->GetAnimatorByLevel(1);
}

void SoldierTypeData::OnValidate() {
  id = static_cast<int32_t>(type);
  _name = engine::EnumName(type);
}

void SoldierTypeData::Read(const engine::Json& json, engine::AssetReader& reader) {
  using engine::json::Read;
  Read(json, "type", type);
  Read(json, "unitType", unitType);
  Read(json, "targetType", targetType);
  Read(json, "id", id);
  if (auto it = json.find("animator"); it != json.end()) animator = reader.Ref<AnimatorData>(*it);
  Read(json, "spriteForUI", spriteForUI);
  Read(json, "spriteForUIDeActive", spriteForUIDeActive);
  Read(json, "createTime", createTime);
  Read(json, "offSet", offSet);
  Read(json, "attackDamageDelay", attackDamageDelay);
  Read(json, "attackAnimationSpeed", attackAnimationSpeed);
  Read(json, "_name", _name);
}

}  // namespace Global::Data
