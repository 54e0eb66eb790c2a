// An authored list of clan records (asset type "ClanDataContainer", key
// "Clans": a list of clan records in their JSON form), which the debug script
// can refill from JSON.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/Assets.h"
#include "game/online/clans/ClanData.h"

namespace ClanSystem {

class IClanDataContainer {
 public:
  virtual ~IClanDataContainer() = default;
  virtual const std::vector<ClanData>& GetClanList() const = 0;
  // Replaces the list with the records of a JSON array. Throws
  // engine::ParseError (and keeps the list) when the text is not one.
  virtual void SetClanList(const std::string& json) = 0;
};

class ClanDataContainer final : public engine::ScriptableObject, public IClanDataContainer {
 public:
  const std::vector<ClanData>& GetClanList() const override { return Clans; }
  void SetClanList(const std::string& json) override;

  void Read(const engine::Json& json, engine::AssetReader& reader) override;
  // Registers the asset type (safe to call more than once).
  static void RegisterType();

  std::vector<ClanData> Clans;
};

}  // namespace ClanSystem
