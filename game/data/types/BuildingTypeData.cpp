/*
 * Loads one building kind and answers lookups of its looks by level. Validation keeps the derived
 * fields in line with category and type: it compares them with the remembered pair, clamps the
 * type into the category's enumeration, then renews the name and id.
 */
#include "game/data/types/BuildingTypeData.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "engine/platform/Json.h"
#include "game/core/utilities/BuildingIdGenerator.h"
#include "game/data/types/BuildingKinds.h"

namespace Global::Data {

void BuildingVisualData::FromJson(const engine::Json& json) {
  engine::json::Read(json, "buildingSprite", buildingSprite);
  engine::json::Read(json, "shadowSprite", shadowSprite);
}

const BuildingVisualData& BuildingTypeData::GetBuildingSpriteByLevel(int level) const {
  if (buildingSprites.empty()) throw engine::LookupError("Building type '" + buildingName + "' has no sprites");
  int last = static_cast<int>(buildingSprites.size()) - 1;
  // With 3 sprites, level 5 clamps to index 2 and level 0 to index 0.
  return buildingSprites[static_cast<size_t>(std::clamp(level - 1, 0, last))];
}

std::string BuildingTypeData::GetBuildingAnimatorByLevel(int level) const {
  if (!_animatorData) return {};
  // Unlike the sprite lookup, this does not clamp low levels: with animator data present, a level
  // below 1 throws.
  return _animatorData->GetAnimatorByLevel(level);
}

void BuildingTypeData::OnValidate() {
  if (type == _oldType && static_cast<int>(category) == _oldCategory) return;
  // Remembered before the clamp; FixType overwrites _oldType when it lowers the type, so a second
  // run sees no change and returns early.
  _oldType = type;
  _oldCategory = static_cast<int>(category);
  // The null pointer only carries the enumeration type into the lambda and is never dereferenced.
  // The clamp comes before the name: type 7 in Army, which has 3 kinds, becomes 2 and is named
  // Laboratory.
  auto fix = [this]<class E>(E*) {
    FixType<E>();
    typeEnumInfo = engine::EnumName(static_cast<E>(type));
  };
  switch (category) {
    case BuildingCategory::Resources:
      fix(static_cast<BuildingResources*>(nullptr));
      break;
    case BuildingCategory::Defence:
      fix(static_cast<BuildingDefence*>(nullptr));
      break;
    case BuildingCategory::Traps:
      fix(static_cast<BuildingTraps*>(nullptr));
      break;
    case BuildingCategory::Army:
      fix(static_cast<BuildingArmy*>(nullptr));
      break;
    case BuildingCategory::Wall:
      fix(static_cast<BuildingWall*>(nullptr));
      break;
    case BuildingCategory::Hall:
      fix(static_cast<BuildingHall*>(nullptr));
      break;
    case BuildingCategory::Obstacle:
      fix(static_cast<BuildingObstacle*>(nullptr));
      break;
    case BuildingCategory::Onboarding:
      fix(static_cast<BuildingOnboarding*>(nullptr));
      break;
    case BuildingCategory::Uniques:
      fix(static_cast<BuildingUnique*>(nullptr));
      break;
    default:
      break;
  }
  // Must follow the switch so that the id is built from the clamped type.
  id = Core::BuildingIdGenerator::GenerateBuildingId(static_cast<int>(category), type);
}

void BuildingTypeData::Read(const engine::Json& json, engine::AssetReader& reader) {
  using engine::json::Read;
  Read(json, "buildingName", buildingName);
  Read(json, "category", category);
  Read(json, "type", type);
  Read(json, "scale", scale);
  Read(json, "typeEnumInfo", typeEnumInfo);
  Read(json, "id", id);
  Read(json, "buildingSprites", buildingSprites);
  if (auto it = json.find("_animatorData"); it != json.end()) _animatorData = reader.Ref<AnimatorData>(*it);
  Read(json, "spriteForUI", spriteForUI);
  Read(json, "info", info);
  Read(json, "_oldType", _oldType);
  Read(json, "_oldCategory", _oldCategory);
}

}  // namespace Global::Data
