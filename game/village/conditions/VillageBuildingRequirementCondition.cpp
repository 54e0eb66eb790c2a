/*
 * Works out, for one town hall level, how many buildings of each kind stand and how many may still
 * be added. Evaluate and GetResult start from the hall on the map, while WriteCondition takes a
 * level directly; all of them end in GetBuildingUpgradeProcessResult. That method counts the map
 * once, walks the creation rows category by category, and lets HowManyCanCreate do the arithmetic
 * for each row. The pair helpers choose which two fields of the result a row fills. Ready is
 * settled last, because it depends on everything filled in before it.
 */
#include "game/village/conditions/VillageBuildingRequirementCondition.h"

#include "engine/core/Console.h"
#include "engine/platform/Json.h"
#include "game/core/events/EventBusProvider.h"
#include "game/core/events/VillageEvents.h"
#include "game/core/utilities/BuildingIdGenerator.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"

namespace InVillage {

// For WriteCondition's text only.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(ConditionResultArmyBuilding, CurrentBarracks, MaxBarracks, CurrentArmyCamp,
                                   MaxArmyCamp, CurrentLaboratory, MaxLaboratory)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(ConditionResultDefenceBuilding, CurrentCannon, MaxCannon, CurrentArcherTower,
                                   MaxArcherTower, CurrentWizardTower, MaxWizardTower, CurrentMortar, MaxMortar,
                                   CurrentAirDefenceTower, MaxAirDefenceTower, CurrentXBow, MaxXBow,
                                   CurrentInfernoTower, MaxInfernoTower, CurrentCatapult, MaxCatapult,
                                   CurrentSpecialTower, MaxSpecialTower)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(ConditionResultResourcesBuilding, CurrentElixirStorage, MaxElixirStorage,
                                   CurrentElixirCollector, MaxElixirCollector, CurrentGoldCollector, MaxGoldCollector,
                                   CurrentGoldStorage, MaxGoldStorage)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(ConditionResultTrapBuilding, CurrentBomb, MaxBomb, CurrentSpring, MaxSpring,
                                   CurrentMine, MaxMine, CurrentAirStrike, MaxAirStrike)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(ConditionResultWall, CurrentWall, MaxWall)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(ConditionResult, Ready, HasRequirements, BuildingArmy, BuildingDefence,
                                   BuildingResource, BuildingTrap, Wall)

}  // namespace InVillage

namespace InVillage::Buildings {

using namespace Global::Data;

namespace {
// Points at the two counters of one kind inside a caller's ConditionResult, so it is usable only
// while that result lives. The helpers fill it by position, Current field first and Max field
// second; `built` therefore leads to a Max field. Both pointers stay null for a kind without
// counters.
struct Pair {
  int32_t* current = nullptr;
  int32_t* built = nullptr;
};

Pair ArmyPair(ConditionResult& r, BuildingArmy kind) {
  auto& a = r.BuildingArmy;
  switch (kind) {
    case BuildingArmy::Barracks:
      return {&a.CurrentBarracks, &a.MaxBarracks};
    case BuildingArmy::ArmyCamp:
      return {&a.CurrentArmyCamp, &a.MaxArmyCamp};
    case BuildingArmy::Laboratory:
      return {&a.CurrentLaboratory, &a.MaxLaboratory};
  }
  // Reached only for a value outside the listed kinds; the empty pair makes the caller skip the
  // row.
  return {};
}

Pair DefencePair(ConditionResult& r, BuildingDefence kind) {
  auto& d = r.BuildingDefence;
  switch (kind) {
    case BuildingDefence::Cannon:
      return {&d.CurrentCannon, &d.MaxCannon};
    case BuildingDefence::ArcherTower:
      return {&d.CurrentArcherTower, &d.MaxArcherTower};
    case BuildingDefence::WizardTower:
      return {&d.CurrentWizardTower, &d.MaxWizardTower};
    case BuildingDefence::Mortar:
      return {&d.CurrentMortar, &d.MaxMortar};
    case BuildingDefence::AirDefenceTower:
      return {&d.CurrentAirDefenceTower, &d.MaxAirDefenceTower};
    case BuildingDefence::XBow:
      return {&d.CurrentXBow, &d.MaxXBow};
    case BuildingDefence::InfernoTower:
      return {&d.CurrentInfernoTower, &d.MaxInfernoTower};
    case BuildingDefence::Catapult:
      return {&d.CurrentCatapult, &d.MaxCatapult};
    case BuildingDefence::SpecialTower:
      return {&d.CurrentSpecialTower, &d.MaxSpecialTower};
  }
  return {};
}

Pair ResourcesPair(ConditionResult& r, BuildingResources kind) {
  auto& s = r.BuildingResource;
  switch (kind) {
    case BuildingResources::ElixirStorage:
      return {&s.CurrentElixirStorage, &s.MaxElixirStorage};
    case BuildingResources::ElixirCollector:
      return {&s.CurrentElixirCollector, &s.MaxElixirCollector};
    case BuildingResources::GoldCollector:
      return {&s.CurrentGoldCollector, &s.MaxGoldCollector};
    case BuildingResources::GoldStorage:
      return {&s.CurrentGoldStorage, &s.MaxGoldStorage};
  }
  return {};
}

// The mega bomb fills the Mine pair and the air bomb the AirStrike pair.
Pair TrapPair(ConditionResult& r, BuildingTraps kind) {
  auto& t = r.BuildingTrap;
  switch (kind) {
    case BuildingTraps::Bomb:
      return {&t.CurrentBomb, &t.MaxBomb};
    case BuildingTraps::MegaBomb:
      return {&t.CurrentMine, &t.MaxMine};
    case BuildingTraps::Spring:
      return {&t.CurrentSpring, &t.MaxSpring};
    case BuildingTraps::AirBomb:
      return {&t.CurrentAirStrike, &t.MaxAirStrike};
    default:
      return {};
  }
}

Pair WallPair(ConditionResult& r, BuildingWall kind) {
  if (kind == BuildingWall::Wall) return {&r.Wall.CurrentWall, &r.Wall.MaxWall};
  return {};
}
}  // namespace

bool VillageBuildingRequirementCondition::Evaluate(const Core::ConditionParameters& parameters) {
  const ConditionResult result = HallResult();
  int buildingId = 0;
  // The id only labels the event, so an unreadable one does not stop the evaluation: the result
  // describes the hall whichever building was asked about.
  if (!UniqueIdOf(parameters, buildingId)) buildingId = 0;
  // Published whether or not the result is ready, so listeners receive the counts for a refusal
  // too.
  Events::EventBusProvider::Instance().Publish(Events::InVillageBuildingUpgradeEvent(result, buildingId));
  return result.Ready;
}

// Without a provider or a hall the result is default-constructed and is not compared with
// EmptyResult.
ConditionResult VillageBuildingRequirementCondition::HallResult() const {
  if (!buildingDynamicDataProvider) return {};
  const BuildingContentPtr hall = buildingDynamicDataProvider->BuildingMapData().GetHallData();
  return hall ? GetBuildingUpgradeProcessResult(hall->commonContent.level) : ConditionResult{};
}

ConditionResult VillageBuildingRequirementCondition::GetBuildingUpgradeProcessResult(int buildingLevel) const {
  ConditionResult result;
  const BuildingStaticData* tables = Tables();
  if (!tables) return result;
  const BuildingCreationConditions& rows = tables->buildingCreationConditions;
  // A missing provider gives an empty map, so every kind counts as having none built and its full
  // allowance remains.
  const std::unordered_map<int, int> counts =
      buildingDynamicDataProvider ? buildingDynamicDataProvider->BuildingMapData().GetHavingAmounts()
                                  : std::unordered_map<int, int>{};
  // Lends the local map to GetBuildingCount, which is reached through HowManyCanCreate and does
  // not take it as a parameter.
  _counts = &counts;
  // Clears the borrowed pointer on every way out, exceptions included. It is declared after
  // `counts` and so is destroyed before it, which keeps _counts from outliving the map it points
  // to.
  struct Forget {
    const std::unordered_map<int, int>*& slot;
    ~Forget() { slot = nullptr; }
  } forget{_counts};
  auto fill = [&](Pair pair, const std::vector<Conditions>& conditions, BuildingCategory category, int type) {
    // Leaves before HowManyCanCreate runs, because that call could raise HasRequirements for a
    // kind that has no counters to show for it.
    if (!pair.current) return;
    const auto [remaining, built] =
        HowManyCanCreate(conditions, buildingLevel, static_cast<int>(category), type, result);
    *pair.current = remaining;
    *pair.built = built;
  };
  for (const auto& row : rows.armyBuildingConditions)
    fill(ArmyPair(result, row.buildingsArmyType), row.conditions, BuildingCategory::Army,
         static_cast<int>(row.buildingsArmyType));
  for (const auto& row : rows.defenceBuildingConditions)
    fill(DefencePair(result, row.buildingsDefenceType), row.conditions, BuildingCategory::Defence,
         static_cast<int>(row.buildingsDefenceType));
  for (const auto& row : rows.resourcesBuildingConditions)
    fill(ResourcesPair(result, row.buildingsResourcesType), row.conditions, BuildingCategory::Resources,
         static_cast<int>(row.buildingsResourcesType));
  for (const auto& row : rows.trapsBuildingConditions)
    fill(TrapPair(result, row.buildingTrapsType), row.conditions, BuildingCategory::Traps,
         static_cast<int>(row.buildingTrapsType));
  for (const auto& row : rows.wallBuildingConditions)
    fill(WallPair(result, row.buildingWallType), row.conditions, BuildingCategory::Wall,
         static_cast<int>(row.buildingWallType));
  result.Ready = false;
  // Ready was cleared just above so that its earlier value cannot influence this comparison.
  // HasRequirements does take part: a single kind with something left to build can make the result
  // differ from EmptyResult.
  result.Ready = !(result == EmptyResult);
  return result;
}

std::pair<int, int> VillageBuildingRequirementCondition::HowManyCanCreate(const std::vector<Conditions>& conditions,
                                                                          int buildingLevel, int category, int type,
                                                                          ConditionResult& conditionResult) const {
  // The map's counts are keyed by this combined id, not by the category or type alone.
  const int id = Core::BuildingIdGenerator::GenerateBuildingId(category, type);
  int remaining = 0, built = 0;
  for (const Conditions& condition : conditions) {
    // Levels must match exactly; a row for a lower hall level does not carry over to a higher one.
    if (condition.townHallLevel != buildingLevel) continue;
    built = GetBuildingCount(id);
    // With 3 allowed and 1 built this gives 2 and raises HasRequirements. With 2 allowed and 3
    // built it gives -1, which is stored as it is and raises nothing.
    remaining = condition.howManyCanCreate - built;
    // The flag is only ever raised here, so a later kind with nothing left cannot undo what an
    // earlier one found.
    if (remaining >= 1) conditionResult.HasRequirements = true;
  }
  return {remaining, built};
}

// Uses the borrowed counts while a result is being worked out, where an absent id means 0. Called
// at other times, it asks the map directly.
int VillageBuildingRequirementCondition::GetBuildingCount(int buildingID) const {
  if (_counts) {
    const auto it = _counts->find(buildingID);
    return it == _counts->end() ? 0 : it->second;
  }
  return buildingDynamicDataProvider ? buildingDynamicDataProvider->BuildingMapData().GetHavingAmount(buildingID) : 0;
}

ConditionResult VillageBuildingRequirementCondition::GetResult(const Core::ConditionParameters&) const {
  return HallResult();
}

void VillageBuildingRequirementCondition::WriteCondition(int level) const {
  const nlohmann::json json = GetBuildingUpgradeProcessResult(level);
  engine::Debug::Log(json.dump(), this);
}

void VillageBuildingRequirementCondition::HasRequirementSetValue(ConditionResult& result, int currentValue) {
  if (currentValue > 0) result.HasRequirements = true;
}

}  // namespace InVillage::Buildings
