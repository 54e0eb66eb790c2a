/*
 * Turns building id and kind digits into flags, then writes the level values of the chosen
 * category into the panel's texts. Apart from the town hall, which asks for its data by level, the
 * value setters share one path: switch the row objects, find the entry by TypeData->type, take the
 * rows at level - 1 and level, and format the pair through Amount. Visibility is set before the
 * data checks, so missing data leaves the right rows showing with their previous texts. The
 * defence and trap panels choose between two inner setters and first hide rows an earlier building
 * may have left. The inferno tower setter keeps its form and mode between calls, so a later button
 * click can switch the values.
 */
#include "game/interface/UIBuildingPanelSetters.h"

#include <charconv>
#include <cstdio>

#include "engine/core/Console.h"
#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/types/BuildingTypeData.h"
#include "game/interface/UIBuildingTownHallUpgradeConditions.h"
#include "game/village/buildings/BuildingSharedData.h"

namespace InGameUI {

using InVillage::UIBuildingPanelType;

// The caller passes the difference, not the next value: "100" and "20" become the present 100
// followed by a green +20.
std::string ValueWithGain(const std::string& value, const std::string& gain) {
  return value + " <color=#00FF00>+" + gain + "</color>";
}

// to_chars writes no terminating null, so the string is built from the buffer's start to the
// returned end. A value too long for 32 characters, such as the largest float with its 39 digits,
// reports an error and gives "0.0".
std::string OneDecimal(float value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0.0");
}

namespace {

// Levels count from 1, so a building without dynamic data is shown with the values of its first
// level.
int LevelOf(const SetterSharedData* d) { return d && d->DynamicData ? d->DynamicData->commonContent.level : 1; }

// Rows are indexed level - 1 for the present level and level for the next.
template <typename Row>
const Row* RowAt(const std::vector<Row>& rows, int index) {
  // With three rows, level 2 finds its present row at index 1 and its next at index 2. At level 3
  // the next index is 3, past the end, and the null result is what suppresses the gain. A level of
  // 0 gives index -1 and null as well.
  return index >= 0 && index < static_cast<int>(rows.size()) ? &rows[static_cast<size_t>(index)] : nullptr;
}

// Text fields are optional: a null one is skipped, so a panel may be built without some of its
// rows.
void SetText(engine::ui::Text* text, const std::string& value) {
  if (text) text->text = value;
}

void ShowAll(const std::vector<engine::GameObject*>& objects, bool shown) {
  for (engine::GameObject* go : objects)
    if (go) go->SetActive(shown);
}

void Show(engine::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

// The present value, with its gain in the upgrade form when a next row exists.
template <typename T>
std::string Amount(T now, const T* next, UIBuildingPanelType type) {
  // Both conditions are needed, since next may be given in any form and is null at the last level.
  // With now 100 and *next 120, the upgrade form shows 100 with a gain of 20 and the other forms
  // show plain 100.
  if (type == UIBuildingPanelType::Upgrade && next)
    return ValueWithGain(std::to_string(now), std::to_string(*next - now));
  return std::to_string(now);
}

// Reads the same member from both rows through a pointer to member, so the present and next values
// cannot come from different fields. The default value stands in when next is null and is not
// read, because a null pointer is passed on in that case.
template <typename Row, typename Field>
std::string Amount(const Row& now, const Row* next, Field field, UIBuildingPanelType type) {
  const auto nextValue = next ? (next->*field) : decltype(now.*field){};
  return Amount(now.*field, next ? &nextValue : nullptr, type);
}

}  // namespace

// The category is the tens digit of the id: 152 / 10 is 15, and 15 % 10 is 5, the town hall. The
// units and hundreds digits play no part here. Tens digits 6 to 9 leave every flag false.
void UIBuildingInfoPanelDataGetter::GetBuildingType(int buildingId, UIBuildingType& out) {
  // Clearing first keeps the category of the previous building from staying set beside the new
  // one.
  _buildingType = {};
  switch (buildingId / 10 % 10) {
    case 0:
      _buildingType.resources = true;
      break;
    case 1:
      _buildingType.defenceBuilding = true;
      break;
    case 2:
      _buildingType.traps = true;
      break;
    case 3:
      _buildingType.army = true;
      break;
    case 4:
      _buildingType.wall = true;
      break;
    case 5:
      _buildingType.townHall = true;
      break;
    default:
      break;
  }
  out = _buildingType;
}

void UIBuildingInfoPanelDataGetter::GetDefenceBuildingType(int defenceType, UIDefenceBuildingType& out) {
  _defenceType = {};
  // The position in this array is the mapping from defenceType to flag, so 0 is the cannon and 6
  // the inferno tower. Reordering the entries changes which building gets which values.
  bool* flags[] = {&_defenceType.cannon,       &_defenceType.archerTower,     &_defenceType.wizardTower,
                   &_defenceType.mortar,       &_defenceType.airDefenceTower, &_defenceType.xBow,
                   &_defenceType.infernoTower, &_defenceType.catapult,        &_defenceType.specialTower};
  // The bound must match the length of the array above. A value outside 0 to 8 sets no flag, and
  // the defence panel then treats the building as a standard defence.
  if (defenceType >= 0 && defenceType < 9) *flags[defenceType] = true;
  out = _defenceType;
}

// The digits run elixir storage, elixir collector, gold collector, gold storage, so storage and
// collector swap places between the two currencies. Any other digit leaves all four flags false.
void UIBuildingInfoPanelDataGetter::GetResourcesBuildingType(int type, UIResourcesBuildingType& out) {
  _resourcesType = {};
  _resourcesType.elixirStorage = type == 0;
  _resourcesType.elixirCollector = type == 1;
  _resourcesType.goldCollector = type == 2;
  _resourcesType.goldStorage = type == 3;
  out = _resourcesType;
}

// Any digit other than 0, 1 or 2 leaves every army flag false.
void UIBuildingInfoPanelDataGetter::GetArmyBuildingType(int type, UIArmyBuildingType& out) {
  _armyType = {};
  _armyType.barracks = type == 0;
  _armyType.armyCamp = type == 1;
  _armyType.laboratory = type == 2;
  out = _armyType;
}

void UIBuildingInfoPanelDataGetter::GetTrapBuildingType(int type, UITrapBuildingType& out) {
  _trapType = {};
  _trapType.bomb = type == 0;
  _trapType.megaBomb = type == 1;
  _trapType.spring = type == 2;
  _trapType.airBomb = type == 3;
  _trapType.skeleton = type == 5;
  _trapType.tornado = type == 6;
  out = _trapType;
}

// The kind flags decide which rows show, while the numbers come from the entry for TypeData->type,
// so both must describe the same building.
void UIBuildingResourcesPanel::SetAmounts(SetterSharedData* sharedData, const UIResourcesBuildingType& kind,
                                          UIBuildingPanelType type) {
  const bool gold = kind.goldCollector || kind.goldStorage;
  const bool elixir = kind.elixirCollector || kind.elixirStorage;
  const bool collector = kind.goldCollector || kind.elixirCollector;
  ShowAll(storedAmountGoldParentObjects, gold);
  ShowAll(storedAmountElixirParentObjects, elixir);
  Show(productionRateObject, collector);
  if (!sharedData || !sharedData->TypeData) return;
  const auto* entry = sharedData->GetResourcesData(sharedData->TypeData->type);
  if (!entry) return;
  const int level = LevelOf(sharedData);
  const auto* now = RowAt(entry->resourcesLevelData, level - 1);
  if (!now) return;
  const auto* nextRow = RowAt(entry->resourcesLevelData, level);
  const auto* next = nextRow ? &nextRow->resourcesSpecificData : nullptr;
  const auto& present = now->resourcesSpecificData;
  using Row = Global::Data::ResourcesSpecificData;
  // Storages have no production row, so the rate text is left alone for them and keeps its old
  // value behind the hidden row.
  if (collector) SetText(productionRateText, Amount(present, next, &Row::productionRate, type));
  // One capacity field serves both currencies; the flags below pick which text receives it.
  const std::string capacity = Amount(present, next, &Row::capacity, type);
  if (gold) SetText(storageGoldAmountText, capacity);
  if (elixir) SetText(storageElixirAmountText, capacity);
}

// Damage is the one value here that can show a gain. Range and both type names come from the
// present row in every form.
void UIBuildingDefenceStandardDataSetter::InitializeValues(SetterSharedData* sharedData, UIBuildingPanelType type) {
  ShowAll(infoPanelBaseDefenceObjects, true);
  if (!sharedData || !sharedData->TypeData) return;
  const auto* entry = sharedData->GetDefenceBuildingData(sharedData->TypeData->type);
  if (!entry) return;
  const int level = LevelOf(sharedData);
  const auto* now = RowAt(entry->defenceBuildingLevelData, level - 1);
  if (!now) return;
  const auto* nextRow = RowAt(entry->defenceBuildingLevelData, level);
  const auto* next = nextRow ? &nextRow->warData : nullptr;
  using Row = Global::Data::StandardDefenceBuildingSpecificContentStaticData;
  SetText(attackDamageText, Amount(now->warData, next, &Row::damagePerSecond, type));
  SetText(rangeText, OneDecimal(now->warData.attackRangeMax));
  SetText(unitDamageTypeText, engine::EnumName(now->warData.unitTypeTargetedType));
  SetText(damageTypeText, engine::EnumName(now->warData.damageType));
}

void UIBuildingDefenceInfernoTowerDataSetter::SetAmounts(SetterSharedData* sharedData, UIBuildingPanelType type) {
  // The form is remembered for ChangeModeInfo, which gets no form of its own. Clearing the mode
  // makes each newly shown tower start with its single-target values.
  _type = type;
  _multiTarget = false;
  // Both lists are hidden before one is shown, so an object belonging to both ends up visible.
  ShowAll(singleTargetInfernoTowerObjects, false);
  ShowAll(multiTargetInfernoTowerObjects, false);
  ShowAll(singleTargetInfernoTowerObjects, true);
  if (!sharedData || !sharedData->TypeData) return;
  const auto* entry = sharedData->GetDefenceBuildingData(sharedData->TypeData->type);
  if (!entry) return;
  const int level = LevelOf(sharedData);
  const auto* now = RowAt(entry->defenceBuildingLevelData, level - 1);
  if (!now) return;
  const auto* nextRow = RowAt(entry->defenceBuildingLevelData, level);
  const auto& war = now->warData;
  using Row = Global::Data::StandardDefenceBuildingSpecificContentStaticData;
  // The upgrade form compares only the later damage: 100 now and 120 next give 100 with a gain of
  // 20. The other forms, and an upgrade form without a next row, show the span from the initial to
  // the later damage, such as "30 - 100".
  if (type == UIBuildingPanelType::Upgrade && nextRow)
    SetText(attackDamageText, Amount(war, &nextRow->warData, &Row::secondAfterTimeDamagePerSecond, type));
  else
    SetText(attackDamageText,
            std::to_string(war.initialDamagePerSecond) + " - " + std::to_string(war.secondAfterTimeDamagePerSecond));
  SetText(rangeText, OneDecimal(war.attackRangeMax));
  SetText(damageTypeText, engine::EnumName(war.damageType));
  SetText(unitDamageTypeText, engine::EnumName(war.unitTypeTargetedType));
}

void UIBuildingDefenceInfernoTowerDataSetter::ChangeModeInfo(SetterSharedData* sharedData) {
  // Until SetAmounts has stored a form this is None, and the click does nothing. The
  // running-upgrade form does not switch either.
  if (_type != UIBuildingPanelType::Info && _type != UIBuildingPanelType::Upgrade) return;
  if (_multiTarget) {
    // Going back to single target is a full refill through SetAmounts, which also clears
    // _multiTarget.
    SetAmounts(sharedData, _type);
    return;
  }
  ShowAll(singleTargetInfernoTowerObjects, false);
  ShowAll(multiTargetInfernoTowerObjects, false);
  ShowAll(multiTargetInfernoTowerObjects, true);
  // Set before the data checks, so clicks keep alternating the two row lists even when the
  // building has no data.
  _multiTarget = true;
  if (!sharedData || !sharedData->TypeData) return;
  const auto* entry = sharedData->GetDefenceBuildingData(sharedData->TypeData->type);
  if (!entry) return;
  const int level = LevelOf(sharedData);
  const auto* now = RowAt(entry->defenceBuildingLevelData, level - 1);
  if (!now) return;
  const auto* nextRow = RowAt(entry->defenceBuildingLevelData, level);
  const auto* next = nextRow ? &nextRow->warData : nullptr;
  using Row = Global::Data::StandardDefenceBuildingSpecificContentStaticData;
  // Multi-target mode takes the initial damage as its value, where the single-target upgrade form
  // compares secondAfterTimeDamagePerSecond.
  SetText(attackDamageText, Amount(now->warData, next, &Row::initialDamagePerSecond, _type));
  const bool upgrade = _type == UIBuildingPanelType::Upgrade && next;
  // The upgrade form shows the next level's target count itself, not a gain: 5 now and 6 next is
  // written as "6".
  SetText(targetAmountText, std::to_string(upgrade ? next->numberOfTargets : now->warData.numberOfTargets));
  SetText(rangeText, OneDecimal(now->warData.attackRangeMax));
  // The type name is fixed for this mode; SetAmounts writes the row's own damageType again on the
  // way back.
  SetText(damageTypeText, engine::EnumName(Global::Data::DamageType::MultiTarget));
  SetText(unitDamageTypeText, engine::EnumName(now->warData.unitTypeTargetedType));
}

// The click handler captures this, so its subscription is held in a member and replaced by an
// empty one in OnDisable.
void UIBuildingDefencePanel::OnEnable() {
  if (changeInfoPanelButton)
    _modeClick = changeInfoPanelButton->onClick.Add([this] { ChangeInfoPanelButtonHandler(); });
}

void UIBuildingDefencePanel::OnDisable() {
  _modeClick = {};
  // The button stays hidden after the panel is enabled again until SetAmounts is called for an
  // inferno tower.
  if (changeInfoPanelButton) changeInfoPanelButton->gameObject()->SetActive(false);
}

void UIBuildingDefencePanel::ChangeInfoPanelButtonHandler() {
  if (infernoTowerDataSetter) infernoTowerDataSetter->ChangeModeInfo(_sharedData);
}

void UIBuildingDefencePanel::SetAmounts(SetterSharedData* sharedData, const UIDefenceBuildingType& kind,
                                        UIBuildingPanelType type) {
  // Kept for the mode button, whose click arrives later without arguments. The pointer must still
  // be valid at that time.
  _sharedData = sharedData;
  // Hidden first for every kind, so a button left by an inferno tower cannot stay visible over a
  // standard defence.
  if (changeInfoPanelButton) changeInfoPanelButton->gameObject()->SetActive(false);
  if (!kind.infernoTower) {
    if (infernoTowerDataSetter) {
      // Both modes' rows are hidden because the tower shown before may have been left in either
      // one.
      ShowAll(infernoTowerDataSetter->singleTargetInfernoTowerObjects, false);
      ShowAll(infernoTowerDataSetter->multiTargetInfernoTowerObjects, false);
    }
    if (standardDefenceBuildingDataSetter) standardDefenceBuildingDataSetter->InitializeValues(sharedData, type);
    return;
  }
  if (standardDefenceBuildingDataSetter) ShowAll(standardDefenceBuildingDataSetter->infoPanelBaseDefenceObjects, false);
  if (changeInfoPanelButton) changeInfoPanelButton->gameObject()->SetActive(true);
  engine::Debug::LogError(
      "Inferno Tower Info Clicked. Button active is " +
      std::string(changeInfoPanelButton && changeInfoPanelButton->gameObject()->activeSelf() ? "True" : "False"));
  if (infernoTowerDataSetter) infernoTowerDataSetter->SetAmounts(sharedData, type);
}

void UIBuildingTrapStandard::SetAmounts(SetterSharedData* sharedData, const UITrapBuildingType& kind,
                                        UIBuildingPanelType type) {
  ShowAll(standardTrapObjects, true);
  // Must follow the line above: if the radius object is also in standardTrapObjects, this call has
  // the last word. It shows for bomb and airBomb.
  Show(damageRadiusObject, kind.bomb || kind.airBomb);
  if (!sharedData || !sharedData->TypeData) return;
  const auto* entry = sharedData->GetTrapData(sharedData->TypeData->type);
  if (!entry) return;
  const int level = LevelOf(sharedData);
  const auto* now = RowAt(entry->trapLevelData, level - 1);
  if (!now) return;
  const auto* nextRow = RowAt(entry->trapLevelData, level);
  const auto* next = nextRow ? &nextRow->warData : nullptr;
  using Row = Global::Data::TrapBuildingCommonContentStaticData;
  // Only the damage can carry a gain; both radii and the damage type are those of the present
  // level.
  SetText(damageText, Amount(now->warData, next, &Row::damage, type));
  SetText(damageRadiusText, OneDecimal(now->warData.damageRadius));
  SetText(triggerRadiusText, OneDecimal(now->warData.triggerRadius));
  SetText(damageTypeText, engine::EnumName(now->warData.damageType));
}

// Reads the same trapLevelData rows as the standard trap, but shows holeCapacity in place of
// damage.
void UIBuildingHoleTrap::SetAmounts(SetterSharedData* sharedData, UIBuildingPanelType type) {
  ShowAll(holeTrapObjects, true);
  if (!sharedData || !sharedData->TypeData) return;
  const auto* entry = sharedData->GetTrapData(sharedData->TypeData->type);
  if (!entry) return;
  const int level = LevelOf(sharedData);
  const auto* now = RowAt(entry->trapLevelData, level - 1);
  if (!now) return;
  const auto* nextRow = RowAt(entry->trapLevelData, level);
  const auto* next = nextRow ? &nextRow->warData : nullptr;
  using Row = Global::Data::TrapBuildingCommonContentStaticData;
  SetText(holeCapacityText, Amount(now->warData, next, &Row::holeCapacity, type));
  SetText(triggerRadiusText, OneDecimal(now->warData.triggerRadius));
}

void UIBuildingTrapPanel::SetAmounts(SetterSharedData* sharedData, const UITrapBuildingType& kind,
                                     UIBuildingPanelType type) {
  // The health row is switched off for every trap and nothing in this class switches it on again.
  Show(healthObject, false);
  // The rows of the trap shown before go, the radius row too.
  if (standardTrap) {
    ShowAll(standardTrap->standardTrapObjects, false);
    Show(standardTrap->damageRadiusObject, false);
  }
  if (holeTrap) ShowAll(holeTrap->holeTrapObjects, false);
  // The tornado flag leads to the hole trap rows and every other kind, including one with no flag
  // set, to the standard rows. If the chosen setter is null, no rows are shown.
  if (kind.tornado) {
    if (holeTrap) holeTrap->SetAmounts(sharedData, type);
  } else if (standardTrap) {
    standardTrap->SetAmounts(sharedData, kind, type);
  }
}

void UIBuildingTownHallPanelDataSetter::SetAmounts(SetterSharedData* sharedData, UIBuildingPanelType type) {
  _type = type;
  ShowAll(townHallParentObjects, true);
  if (sharedData) {
    const int level = LevelOf(sharedData);
    const auto now = sharedData->GetTownHallData(level);
    const auto next = sharedData->GetTownHallData(level + 1);
    // The data for level + 1 is held by value and cannot be null, so the level table is searched
    // to learn whether that level exists. At level 3 a gain needs a row whose level is 4; rows are
    // matched by their level field, not by position.
    bool hasNext = false;
    for (const auto& row : sharedData->StaticTables().hallBuildingStaticData.hallBuildingLevelContent)
      hasNext = hasNext || row.level == level + 1;
    // One capacity applies to gold and elixir alike, so the same string goes to both texts.
    const std::string capacity = Amount(now.capacity, hasNext ? &next.capacity : nullptr, type);
    SetText(goldCapacityText, capacity);
    SetText(elixirCapacityText, capacity);
  }
  // Runs even without shared data, so the requirement box always follows the form just stored.
  CheckConditions();
}

void UIBuildingTownHallPanelDataSetter::CheckConditions() {
  // A missing conditions object counts as an empty list and hides the box.
  const bool items = conditions && conditions->ItemCount() > 0;
  Show(conditionPanel, _type == UIBuildingPanelType::Upgrade && items);
}

}  // namespace InGameUI
