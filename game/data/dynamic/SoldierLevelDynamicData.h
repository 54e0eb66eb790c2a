// The soldier-level item of the local save: one shared Soldier record per
// kind. Every change raises OnDataUpdated.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/platform/Assets.h"
#include "game/common/BarracksSoldier.h"
#include "game/data/dynamic/Soldier.h"
#include "game/data/save/LocalDataProviderAsset.h"

namespace Global::Data {

struct SoldierLevelDynamicDataContent {
  std::vector<SoldierPtr> content;

  // {"content":[{"soldierType":..,"level":..},...]}.
  engine::Json ToJson() const;
  void FromJson(const engine::Json& json);
};

class SoldierLevelDynamicData final : public GameDataLocalSystem::LocalDataProviderAsset {
 public:
  std::string GetDataJson() const override;
  void LoadDataJson(const std::string& data) override;
  // Refills the same list: one record per kind, in value order, at level 1.
  void CreateCleanData() override;

  // The first record of that kind. Throws engine::LookupError when none.
  SoldierPtr GetSoldier(BarracksSoldier barracksSoldier) const;
  // One level up for the first record of that kind (nothing when none); the
  // event is raised either way.
  void UpgradeSoldierLevel(BarracksSoldier barracksSoldier);

  SoldierLevelDynamicDataContent& Data() { return data; }
  const SoldierLevelDynamicDataContent& Data() const { return data; }

  // "data" (optional).
  void Read(const engine::Json& json, engine::AssetReader& reader) override;

 private:
  SoldierLevelDynamicDataContent data;
};

}  // namespace Global::Data
