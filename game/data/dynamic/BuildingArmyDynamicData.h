// The barracks' queue and spells, saved with the village map; the village
// interface reads and replaces its arrays and tells the provider.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Global::Data {

struct BuildingBarracksContentDynamicData {
  // The BarracksSoldier value of one queued soldier.
  int32_t havingSoldierUniqueID = 0;
};

struct BuildingArmySpellContentDynamicData {
  int32_t havingSpellUniqueID = 0;
};

struct BuildingArmyDarkSpellContentDynamicData {
  int32_t havingDarkSpellUniqueID = 0;
};

struct BuildingArmyDynamicData {
  std::vector<BuildingBarracksContentDynamicData> soldiersContent;
  std::vector<BuildingArmySpellContentDynamicData> spellsContent;
  std::vector<BuildingArmyDarkSpellContentDynamicData> darkSpellsContent;
  std::string barackArmyDateTime;
};

}  // namespace Global::Data
