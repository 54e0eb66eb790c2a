// The clan panel's authored data (data/Clans/): the badge symbols and colours
// (asset type "ClanBannerIcons", which nothing reads yet) and the panel's
// lists (asset type "ClanPanelData"): the numbers of the minimum-trophies and
// town-hall pickers and the carousel's swatch colours. Colours are written
// as [r, g, b] or [r, g, b, a], each 0..1.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/Assets.h"

namespace ClanSystem {

class ClanBannerIcons final : public engine::ScriptableObject {
 public:
  // Sprite names.
  std::vector<std::string> ClanSymbols;
  std::vector<engine::Color> ClanIconColors;

  void Read(const engine::Json& json, engine::AssetReader& reader) override;
};

class ClanPanelData final : public engine::ScriptableObject {
 public:
  std::vector<int32_t> minimumTrophies;
  std::vector<int32_t> minimumTownHallLevels;
  std::vector<engine::Color> swatchColors;

  void Read(const engine::Json& json, engine::AssetReader& reader) override;
};

inline constexpr const char* ClanBannerIconsPath = "Clans/ClanBannerIcons";
inline constexpr const char* ClanPanelDataPath = "Clans/ClanPanelData";
inline constexpr const char* ClanDebugDataPath = "Clans/ClanDebugData";

// The clan asset types (these two and ClanDataContainer) and the clan
// enumerations' names; safe to call more than once.
void RegisterClanAssetTypes();

}  // namespace ClanSystem
