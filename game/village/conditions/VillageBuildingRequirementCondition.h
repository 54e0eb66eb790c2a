// What the town hall's level still allows to build, for the hall's upgrade.
// The evaluation computes the result for the town hall (the first record with
// the hall's building id), publishes it as InVillageBuildingUpgradeEvent with
// the first parameter as the building id (0 when it is no int), and answers
// its Ready. The hall may be upgraded when Ready holds and HasRequirements
// does not: every kind its level allows stands as often as allowed.
//
// Per kind, Current is what may still be built (allowed minus built) and Max
// is what stands. Creation rows of kinds without a pair (seeking air mine,
// skeleton, tornado, kinds beyond the defences') are skipped whole.
#pragma once

#include <unordered_map>
#include <utility>
#include <vector>

#include "game/common/ConditionResult.h"
#include "game/data/static/BuildingCreationConditions.h"
#include "game/village/conditions/VillageBuildingConditionBase.h"

namespace InVillage::Buildings {

class VillageBuildingRequirementCondition final : public VillageBuildingConditionBase {
 public:
  bool Evaluate(const Core::ConditionParameters& parameters) override;

  // The result for a hall of level `buildingLevel`; Ready when it differs
  // from EmptyResult in any count or in HasRequirements.
  ConditionResult GetBuildingUpgradeProcessResult(int buildingLevel) const;
  // (remaining, built) of one kind at that hall level: the last row for the
  // level wins; none leaves (0, 0). Sets HasRequirements when something is left.
  std::pair<int, int> HowManyCanCreate(const std::vector<Global::Data::Conditions>& conditions, int buildingLevel,
                                       int category, int type, ConditionResult& conditionResult) const;
  // Map records with that building id, those under construction included.
  int GetBuildingCount(int buildingID) const;

  // The town hall's result; the parameters are not read.
  ConditionResult GetResult(const Core::ConditionParameters& parameters) const;
  // Logs the result for that hall level as JSON text (an authoring aid).
  void WriteCondition(int level) const;
  static void HasRequirementSetValue(ConditionResult& result, int currentValue);

  // Authored; compared with the result (Ready left false) to tell Ready.
  ConditionResult EmptyResult;

 private:
  ConditionResult HallResult() const;
  // While a result is worked out: the map's records per building id, counted
  // once instead of once per kind (a big village holds thousands).
  mutable const std::unordered_map<int, int>* _counts = nullptr;
};

}  // namespace InVillage::Buildings
