/*
 * Turns a soldier kind's balance data into the texts of the information panel. Figures that depend
 * on the level go through Row, which brings the level into the table's range; gains go through
 * Different, which compares that row with the next. Figures that are the same at each level are
 * read straight from the static parts of the data. Nothing is kept between calls.
 */
#include "game/interface/UISoldierInfoDataGetter.h"

#include <algorithm>

#include "engine/core/Enum.h"

namespace InGameUI {

namespace {

using Global::Data::SoldierData;
using Global::Data::SoldierWarLevelData;

// Levels count from 1 and rows from 0. In a table of five rows level 3 reads index 2, level 0
// reads index 0 and level 9 reads index 4. An empty table gives a static default row, so the
// returned reference stays valid after the call.
const SoldierWarLevelData& Row(const SoldierData& data, int level) {
  static const SoldierWarLevelData none{};
  if (data.soldierLevelData.empty()) return none;
  const int last = static_cast<int>(data.soldierLevelData.size()) - 1;
  return data.soldierLevelData[static_cast<size_t>(std::clamp(level - 1, 0, last))].soldierWarLevelData;
}

// The next level's row; the present one at the last level (no gain).
const SoldierWarLevelData& NextRow(const SoldierData& data, int level) { return Row(data, std::max(1, level) + 1); }

// `field` is a pointer to a member, so one body serves each figure. With 100 now and 120 at the
// next level it calls Gain(100, 20); at the last level both rows are the same one and the gain is
// 0.
template <class Field>
std::string Different(const SoldierData& data, int level, Field field) {
  const int value = Row(data, level).*field;
  return UISoldierInfoDataGetter::Gain(value, NextRow(data, level).*field - value);
}

}  // namespace

std::string UISoldierInfoDataGetter::Gain(int value, int gain) {
  return std::to_string(value) + " <color=#00FF00>+" + std::to_string(gain) + "</color>";
}

// A level below 1 counts as 1, matching Row. With five rows level 4 has a next level and level 5
// has none; an empty table never has one.
bool UISoldierInfoDataGetter::HasNextLevel(const Data& data, int level) {
  return std::max(1, level) < static_cast<int>(data.soldierLevelData.size());
}

std::string UISoldierInfoDataGetter::GetHealthData(const Data& data, int level) {
  return std::to_string(Row(data, level).health);
}
std::string UISoldierInfoDataGetter::GetDamagePerSecondData(const Data& data, int level) {
  return std::to_string(Row(data, level).damagePerSecond);
}
std::string UISoldierInfoDataGetter::GetAttackTypeData(const Data& data, int level) {
  return engine::EnumName(Row(data, level).attackType);
}
// The level is unused here, as the speed does not vary with it; the parameter keeps the signature
// like its neighbours'.
std::string UISoldierInfoDataGetter::GetMovementSpeedData(const Data& data, int) {
  return std::to_string(data.soldierWarStaticData.movementSpeed);
}
std::string UISoldierInfoDataGetter::GetProductionTime(const Data& data, int) {
  return std::to_string(data.barracksStaticData.barracksAvailableTrainingTime);
}
std::string UISoldierInfoDataGetter::GetFavoriteTargetData(const Data& data, int level) {
  return engine::EnumName(Row(data, level).preferredTargetType);
}
std::string UISoldierInfoDataGetter::GetDamageType(const Data& data, int) {
  return engine::EnumName(data.soldierWarStaticData.soldierDamageType);
}
std::string UISoldierInfoDataGetter::GetCapacity(const Data& data, int) {
  return std::to_string(data.barracksStaticData.housingSpace);
}
std::string UISoldierInfoDataGetter::GetGolemitesSpawnedUponDeathData(const Data& data, int level) {
  return std::to_string(Row(data, level).golemitesSpawnedUponDeath);
}
std::string UISoldierInfoDataGetter::GetMovementSpeedDecreaseData(const Data& data, int level) {
  return std::to_string(Row(data, level).speedDecrease);
}
std::string UISoldierInfoDataGetter::GetAttackSpeedDecreaseData(const Data& data, int level) {
  return std::to_string(Row(data, level).attackRateDecrease);
}
std::string UISoldierInfoDataGetter::GetHealAmountData(const Data& data, int level) {
  return std::to_string(Row(data, level).healingPerSecond);
}
// Reads the same field as GetAttackTypeData; only the panel's label differs.
std::string UISoldierInfoDataGetter::GetHealTypeData(const Data& data, int level) {
  return engine::EnumName(Row(data, level).attackType);
}
std::string UISoldierInfoDataGetter::GetSpawnUnitData(const Data& data, int level) {
  return std::to_string(Row(data, level).maximumSkeletonsSummoned);
}

std::string UISoldierInfoDataGetter::GetDifferentHealthData(const Data& data, int level) {
  return Different(data, level, &SoldierWarLevelData::health);
}
std::string UISoldierInfoDataGetter::GetDifferentPerSecondData(const Data& data, int level) {
  return Different(data, level, &SoldierWarLevelData::damagePerSecond);
}
std::string UISoldierInfoDataGetter::GetDifferentHealAmountData(const Data& data, int level) {
  return Different(data, level, &SoldierWarLevelData::healingPerSecond);
}
std::string UISoldierInfoDataGetter::GetDifferentMovementSpeedDecreaseData(const Data& data, int level) {
  return Different(data, level, &SoldierWarLevelData::speedDecrease);
}
std::string UISoldierInfoDataGetter::GetDifferentAttackSpeedDecreaseData(const Data& data, int level) {
  return Different(data, level, &SoldierWarLevelData::attackRateDecrease);
}

std::string UISoldierInfoDataGetter::GetCostData(const Data& data, int level) {
  if (!HasNextLevel(data, level)) return "";
  // Used unreduced, the level is the index of the row after it: level 2 reads index 2, which is
  // level 3's row. The check above is what keeps the index in range, since nothing clamps it here.
  return std::to_string(data.soldierLevelData[static_cast<size_t>(std::max(1, level))].laboratoryContent.researchCost);
}

std::string UISoldierInfoDataGetter::GetUpgradeTime(const Data& data, int level) {
  if (!HasNextLevel(data, level)) return "";
  return data.soldierLevelData[static_cast<size_t>(std::max(1, level))]
      .laboratoryContent.laboratoryResearchTime.GetStringForStaticDate();
}

}  // namespace InGameUI
