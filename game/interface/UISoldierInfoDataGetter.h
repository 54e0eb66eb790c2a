// The soldier information panel's texts over a kind's balance row and the
// player's level L of it: the row of level L and, for gains and the research,
// the row of level L + 1. A level outside the table reads its nearest row;
// at the last level a gain is 0 and the research texts are empty.
#pragma once

#include <string>

#include "game/data/static/SoldierStaticData.h"

namespace InGameUI {

struct UISoldierInfoDataGetter {
  using Data = Global::Data::SoldierData;

  static std::string GetHealthData(const Data& data, int level);
  static std::string GetDamagePerSecondData(const Data& data, int level);
  static std::string GetAttackTypeData(const Data& data, int level);
  static std::string GetMovementSpeedData(const Data& data, int level);
  static std::string GetProductionTime(const Data& data, int level);
  static std::string GetFavoriteTargetData(const Data& data, int level);
  static std::string GetDamageType(const Data& data, int level);
  static std::string GetCapacity(const Data& data, int level);
  static std::string GetGolemitesSpawnedUponDeathData(const Data& data, int level);
  static std::string GetMovementSpeedDecreaseData(const Data& data, int level);
  static std::string GetAttackSpeedDecreaseData(const Data& data, int level);
  static std::string GetHealAmountData(const Data& data, int level);
  static std::string GetHealTypeData(const Data& data, int level);
  static std::string GetSpawnUnitData(const Data& data, int level);
  // "{value} <color=#00FF00>+{gain}</color>" (a loss reads "+-2").
  static std::string GetDifferentHealthData(const Data& data, int level);
  static std::string GetDifferentPerSecondData(const Data& data, int level);
  static std::string GetDifferentHealAmountData(const Data& data, int level);
  static std::string GetDifferentMovementSpeedDecreaseData(const Data& data, int level);
  static std::string GetDifferentAttackSpeedDecreaseData(const Data& data, int level);
  // The next level's research price and time; empty at the last level.
  static std::string GetCostData(const Data& data, int level);
  static std::string GetUpgradeTime(const Data& data, int level);

  // The table has a row after `level`.
  static bool HasNextLevel(const Data& data, int level);
  static std::string Gain(int value, int gain);
};

}  // namespace InGameUI
