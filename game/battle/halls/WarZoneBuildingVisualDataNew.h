// The battle's building sprites by kind and level: the two town halls, the
// barracks and the academy (the laboratory). Sprites are held by name; an
// empty name shows nothing. (Authoring menu: "Orvandel/Building Visual Data New".)
#pragma once

#include <string>
#include <vector>

#include "engine/platform/Assets.h"
#include "engine/platform/JsonFwd.h"
#include "game/battle/halls/WarZoneBuildingVisualType.h"

namespace WarZone {

struct WarZoneBuildingSpriteLevelDataNew {
  int level = 0;
  std::string visual;
  std::string shadow;

  void FromJson(const engine::Json& json);
};

struct WarZoneBuildingSpriteDataNew {
  WarZoneBuildingVisualType type = WarZoneBuildingVisualType::UserTownHall;
  std::vector<WarZoneBuildingSpriteLevelDataNew> levelData;

  void FromJson(const engine::Json& json);
};

class WarZoneBuildingVisualDataNew final : public engine::ScriptableObject {
 public:
  // The first record of the type with that level; without one, the last
  // record of the last entry of the type. No entry of the type (or none with
  // a record): a console error and null.
  const WarZoneBuildingSpriteLevelDataNew* GetSpriteData(WarZoneBuildingVisualType type, int level) const;

  void Read(const engine::Json& json, engine::AssetReader& reader) override;

  std::vector<WarZoneBuildingSpriteDataNew> data;
};

}  // namespace WarZone
