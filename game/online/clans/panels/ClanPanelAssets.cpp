/*
 * Fills the clan panel's assets from JSON and registers their types. Colours take a route of their
 * own through ReadColors, which checks the length of each row before it becomes a colour.
 */
#include "game/online/clans/panels/ClanPanelAssets.h"

#include "engine/platform/Json.h"
#include "game/online/clans/ClanDataContainer.h"
#include "game/online/clans/panels/ClanEnumNames.h"

namespace ClanSystem {

namespace {

void ReadColors(const engine::Json& json, const char* key, std::vector<engine::Color>& out) {
  std::vector<std::vector<float>> rows;
  engine::json::Read(json, key, rows);
  // An absent or null key leaves `out` untouched, so existing colours survive; an empty array gets
  // past this and clears them.
  if (!json.contains(key) || json[key].is_null()) return;
  out.clear();
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::vector<float>& c = rows[i];
    if (c.size() != 3 && c.size() != 4)
      throw engine::json::FieldError(std::string(key) + "[" + std::to_string(i) + "]", "must hold 3 or 4 numbers");
    // [1, 0.5, 0] becomes an opaque colour with alpha 1, while a fourth number is taken as the
    // alpha.
    out.push_back({c[0], c[1], c[2], c.size() == 4 ? c[3] : 1.0f});
  }
}

template <class T>
void Register(const char* typeName) {
  // The check turns a repeated registration into a no-op.
  if (!engine::AssetDatabase::IsTypeRegistered(typeName)) engine::AssetDatabase::RegisterType<T>(typeName);
}

}  // namespace

void ClanBannerIcons::Read(const engine::Json& json, engine::AssetReader&) {
  engine::json::Read(json, "ClanSymbols", ClanSymbols);
  ReadColors(json, "ClanIconColors", ClanIconColors);
}

void ClanPanelData::Read(const engine::Json& json, engine::AssetReader&) {
  engine::json::Read(json, "minimumTrophies", minimumTrophies);
  engine::json::Read(json, "minimumTownHallLevels", minimumTownHallLevels);
  ReadColors(json, "swatchColors", swatchColors);
}

void RegisterClanAssetTypes() {
  Register<ClanBannerIcons>("ClanBannerIcons");
  Register<ClanPanelData>("ClanPanelData");
  ClanDataContainer::RegisterType();
  RegisterClanEnumNames();
}

}  // namespace ClanSystem
