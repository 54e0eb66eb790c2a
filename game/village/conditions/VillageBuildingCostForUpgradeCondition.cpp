/*
 * Compares the player's balance with the price of a building's next level. Evaluate resolves the
 * unique id to a map record, refuses silently when a table has no next price, and only then
 * compares. Amount and currency both come through NextLevelCost, so they describe the same price
 * entry.
 */
#include "game/village/conditions/VillageBuildingCostForUpgradeCondition.h"

#include <any>

#include "engine/core/Errors.h"
#include "game/core/notifications/ConstNotificationMessages.h"
#include "game/village/economy/VillageCurrencyManager.h"

namespace InVillage::Buildings {

using namespace Global::Data;

bool VillageBuildingCostForUpgradeCondition::Evaluate(const Core::ConditionParameters& parameters) {
  if (parameters.size() < 2) throw engine::ArgumentError("Parameter is not enough for true values!");
  int uniqueId = 0;
  // The pointer form of any_cast yields null on a type mismatch instead of throwing; the second
  // test below catches a held null pointer.
  VillageCurrencyManager* const* manager = std::any_cast<VillageCurrencyManager*>(&parameters[1]);
  if (!UniqueIdOf(parameters, uniqueId) || !manager || !*manager) return false;
  Building building;
  if (!FindBuilding(uniqueId, building)) return false;
  // Separates a missing price from a free one: without this, a building at its last level would be
  // asked for 0 Elixir. Categories without a table skip the test and are asked exactly that.
  if (HasLevelTable(building.category) && !NextLevelCost(building.category, building.type, building.level))
    return false;
  const int amount = GetCostAmountForUpgrade(building.category, building.type, building.level);
  const CurrencyType currency = GetCurrencyType(building.category, building.type, building.level);
  if ((*manager)->GetCurrencyAmount(currency) >= amount) return true;
  Notify(Notification::ConstNotificationMessages::YOU_HAVE_NOT_ENOUGH_MONEY_FOR_UPGRADE);
  return false;
}

const BuildingCommonCostStaticData* VillageBuildingCostForUpgradeCondition::NextLevelCost(BuildingCategory category,
                                                                                          int type, int level) const {
  // `level` used as an index is already the next level: a level 3 building reads entry 3, which
  // holds level 4.
  const BuildingCommonContentStaticData* next = CommonContentAt(category, type, level);
  return next && !next->costStaticData.empty() ? &next->costStaticData.front() : nullptr;
}

int VillageBuildingCostForUpgradeCondition::GetCostAmountForUpgrade(BuildingCategory category, int type,
                                                                    int level) const {
  const BuildingCommonCostStaticData* cost = NextLevelCost(category, type, level);
  return cost ? cost->cost : 0;
}

CurrencyType VillageBuildingCostForUpgradeCondition::GetCurrencyType(BuildingCategory category, int type,
                                                                     int level) const {
  const BuildingCommonCostStaticData* cost = NextLevelCost(category, type, level);
  return cost ? cost->currencyType : CurrencyType::Elixir;
}

}  // namespace InVillage::Buildings
