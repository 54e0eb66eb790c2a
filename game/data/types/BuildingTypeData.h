// One building kind's identity and looks: its name, category and kind number,
// footprint, building id, sprites and animator overrides by level, menu icon
// and description. Sprites are held by name; empty means none.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/platform/Assets.h"
#include "engine/platform/JsonFwd.h"
#include "game/common/BuildingCategory.h"
#include "game/data/types/AnimatorData.h"

namespace Global::Data {

struct BuildingVisualData {
  std::string buildingSprite;
  std::string shadowSprite;

  void FromJson(const engine::Json& json);
};

class BuildingTypeData final : public engine::ScriptableObject {
 public:
  int ID() const { return id; }
  const std::string& BuildingInfo() const { return info; }
  int Scale() const { return scale; }
  uint8_t Type() const { return type; }
  const std::string& Name() const { return buildingName; }
  BuildingCategory Category() const { return category; }

  // The sprites of level n at position n - 1, clamped to the list (levels of
  // 1 or less give the first). Throws engine::LookupError for an empty list.
  const BuildingVisualData& GetBuildingSpriteByLevel(int level) const;
  // The animator override of the level; empty without animator data.
  std::string GetBuildingAnimatorByLevel(int level) const;
  const std::string& GetBuildingSpriteForUI() const { return spriteForUI; }

  // The authoring check, run when category or type changed: clamps the type
  // into the category's kinds and fills `typeEnumInfo` and `id`.
  void OnValidate();
  // Clamps `type` (and `_oldType`) below the enumeration's value count.
  template <engine::ReflectedEnum E>
  void FixType() {
    size_t count = engine::EnumCount<E>();
    if (count > 0 && type >= count) {
      type = static_cast<uint8_t>(count - 1);
      _oldType = type;
    }
  }
  void FixName() {}

  void Read(const engine::Json& json, engine::AssetReader& reader) override;

  std::string buildingName;
  BuildingCategory category = BuildingCategory::Resources;
  uint8_t type = 0;
  // The edge of the square footprint in grid cells.
  int32_t scale = 1;
  std::string typeEnumInfo;
  int32_t id = 0;
  std::vector<BuildingVisualData> buildingSprites;
  AnimatorData* _animatorData = nullptr;
  std::string spriteForUI;
  std::string info;
  int32_t _oldType = -1;
  int32_t _oldCategory = 0;
};

}  // namespace Global::Data
