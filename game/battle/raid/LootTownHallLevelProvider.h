// The town-hall level of a village map, as every hall lookup finds the hall:
// the first record with the hall's building id; 0 without a hall or a map.
#pragma once

namespace Global::Data {
class BuildingDynamicDataProvider;
}

namespace WarZone {

class ILootTownHallLevelProvider {
 public:
  virtual ~ILootTownHallLevelProvider() = default;
  virtual int GetLevel(const Global::Data::BuildingDynamicDataProvider* mapData) = 0;
};

class LootTownHallLevelProvider final : public ILootTownHallLevelProvider {
 public:
  int GetLevel(const Global::Data::BuildingDynamicDataProvider* mapData) override;
};

}  // namespace WarZone
