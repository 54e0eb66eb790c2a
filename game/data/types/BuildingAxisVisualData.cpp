/*
 * Loads four per-direction sprite lists for wall links and looks them up by wall level. The four
 * getters differ only in the list and the side name they hand to one shared lookup, which does the
 * range check and builds the error text.
 */
#include "game/data/types/BuildingAxisVisualData.h"

#include "engine/core/Errors.h"
#include "engine/platform/Json.h"

namespace Global::Data {

namespace {
// Returns a reference into the caller's list, so it stays valid only while that list is unchanged.
// An empty list fails for every level.
const WallAxisSpriteData& AtLevel(const std::vector<WallAxisSpriteData>& sprites, int level, const char* side) {
  if (level < 1 || level > static_cast<int>(sprites.size()))
    throw engine::LookupError(std::string("No ") + side + " wall binder sprite for level " + std::to_string(level));
  // The check above keeps the index in range: with 4 sprites, levels 1 to 4 map to 0 to 3, and 5
  // throws.
  return sprites[static_cast<size_t>(level - 1)];
}
}  // namespace

void WallAxisSpriteData::FromJson(const engine::Json& json) {
  engine::json::Read(json, "mainSprite", mainSprite);
  engine::json::Read(json, "shadowSprite", shadowSprite);
}

const WallAxisSpriteData& BuildingAxisVisualData::GetRightSideBinderSprite(int level) const {
  return AtLevel(rightSideBinderSprite, level, "right side");
}

const WallAxisSpriteData& BuildingAxisVisualData::GetUpSideBinderSprite(int level) const {
  return AtLevel(upSideBinderSprite, level, "up side");
}

const WallAxisSpriteData& BuildingAxisVisualData::GetLeftSideBinderSprite(int level) const {
  return AtLevel(leftSideFakeBinderSprite, level, "left side");
}

const WallAxisSpriteData& BuildingAxisVisualData::GetDownSideBinderSprite(int level) const {
  return AtLevel(downSideFakeBinderSprite, level, "down side");
}

void BuildingAxisVisualData::Read(const engine::Json& json, engine::AssetReader& reader) {
  (void)reader;
  engine::json::Read(json, "rightSideBinderSprite", rightSideBinderSprite);
  engine::json::Read(json, "upSideBinderSprite", upSideBinderSprite);
  engine::json::Read(json, "leftSideFakeBinderSprite", leftSideFakeBinderSprite);
  engine::json::Read(json, "downSideFakeBinderSprite", downSideFakeBinderSprite);
}

}  // namespace Global::Data
