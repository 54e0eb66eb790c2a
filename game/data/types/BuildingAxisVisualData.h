// The sprites that link a wall to its neighbour, one list per direction,
// position n - 1 for wall level n.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/Assets.h"
#include "engine/platform/JsonFwd.h"

namespace Global::Data {

struct WallAxisSpriteData {
  std::string mainSprite;
  std::string shadowSprite;

  void FromJson(const engine::Json& json);
};

class BuildingAxisVisualData final : public engine::ScriptableObject {
 public:
  // No clamping: a level outside 1..count throws engine::LookupError.
  const WallAxisSpriteData& GetRightSideBinderSprite(int level) const;
  const WallAxisSpriteData& GetUpSideBinderSprite(int level) const;
  const WallAxisSpriteData& GetLeftSideBinderSprite(int level) const;
  const WallAxisSpriteData& GetDownSideBinderSprite(int level) const;

  void Read(const engine::Json& json, engine::AssetReader& reader) override;

  std::vector<WallAxisSpriteData> rightSideBinderSprite;
  std::vector<WallAxisSpriteData> upSideBinderSprite;
  std::vector<WallAxisSpriteData> leftSideFakeBinderSprite;
  std::vector<WallAxisSpriteData> downSideFakeBinderSprite;
};

}  // namespace Global::Data
