// Passes when the player can pay the building's next level. Evaluated with
// [unique id (int), VillageCurrencyManager*]; fewer than two parameters throw.
// At the last level there is no next price, so it fails without a message
// (the last-level condition tells the player), wherever it stands in a group.
#pragma once

#include "game/common/CurrencyType.h"
#include "game/village/conditions/VillageBuildingConditionBase.h"

namespace InVillage::Buildings {

class VillageBuildingCostForUpgradeCondition final : public VillageBuildingConditionBase {
 public:
  bool Evaluate(const Core::ConditionParameters& parameters) override;

  // The first price of the level after `level` (entry `level` of the kind's
  // table); 0 and Elixir for a category without a table or past its end.
  int GetCostAmountForUpgrade(Global::Data::BuildingCategory category, int type, int level) const;
  Global::Data::CurrencyType GetCurrencyType(Global::Data::BuildingCategory category, int type, int level) const;

 private:
  const Global::Data::BuildingCommonCostStaticData* NextLevelCost(Global::Data::BuildingCategory category, int type,
                                                                  int level) const;
};

}  // namespace InVillage::Buildings
