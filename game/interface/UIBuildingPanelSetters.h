// The category part of the building panel: one setter per category writes
// the values of the building's level rows, the present value in the
// information and process forms, the present value with its gain to the next
// level ("{0} <color=#00FF00>+{1}</color>") in the upgrade form. At the last
// level there is no next row, so every form shows the present values.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/village/hubs/UIBuildingPanelType.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace InVillage::Buildings {
// A forward declaration is enough because this header handles the shared data only through
// pointers; code that reads its members needs the full header.
class BuildingSharedData;
}

namespace InGameUI {

class UIBuildingTownHallUpgradeConditions;

// "{0} <color=#00FF00>+{1}</color>".
std::string ValueWithGain(const std::string& value, const std::string& gain);
// One decimal digit, whatever the locale: "9.0".
std::string OneDecimal(float value);

// The getter sets at most one of these flags; all of them false means the id matched no category.
struct UIBuildingType {
  bool army = false, resources = false, defenceBuilding = false, traps = false, townHall = false, wall = false;
};
// The defence panel tests only infernoTower; every other kind, or none, gets the standard values.
struct UIDefenceBuildingType {
  bool cannon = false, archerTower = false, wizardTower = false, mortar = false, airDefenceTower = false, xBow = false,
       infernoTower = false, catapult = false, specialTower = false;
};
// The resources panel reads these in pairs: either gold flag shows the gold rows, either elixir
// flag the elixir rows, and either collector flag the production rate.
struct UIResourcesBuildingType {
  bool goldCollector = false, goldStorage = false, elixirCollector = false, elixirStorage = false;
};
struct UIArmyBuildingType {
  bool armyCamp = false, laboratory = false, barracks = false;
};
// The trap setters read tornado to choose the rows, and bomb and airBomb to show the damage
// radius.
struct UITrapBuildingType {
  bool bomb = false, megaBomb = false, spring = false, airBomb = false, seekingAirMine = false, skeleton = false,
       tornado = false;
};

// Building id and kind digits into category and kind flags.
class UIBuildingInfoPanelDataGetter {
 public:
  // Takes the whole building id and extracts the tens digit itself, unlike the four methods below,
  // which expect the kind number alone.
  void GetBuildingType(int buildingId, UIBuildingType& out);
  // Each call overwrites out completely, so the caller need not clear it and cannot gather flags
  // over several calls.
  void GetDefenceBuildingType(int defenceType, UIDefenceBuildingType& out);
  void GetResourcesBuildingType(int type, UIResourcesBuildingType& out);
  void GetArmyBuildingType(int type, UIArmyBuildingType& out);
  void GetTrapBuildingType(int type, UITrapBuildingType& out);

 private:
  // These members hold the latest answer of each method; they are reset at the start of a call and
  // copied to out at its end, so no result depends on an earlier one.
  UIBuildingType _buildingType;
  UIDefenceBuildingType _defenceType;
  UIResourcesBuildingType _resourcesType;
  UIArmyBuildingType _armyType;
  UITrapBuildingType _trapType;
};

using SetterSharedData = InVillage::Buildings::BuildingSharedData;

// Gold and elixir have separate rows and texts, and the kind flags switch between them.
class UIBuildingResourcesPanel : public engine::MonoBehaviour {
 public:
  void SetAmounts(SetterSharedData* sharedData, const UIResourcesBuildingType& buildingType,
                  InVillage::UIBuildingPanelType type);

  // Null entries in this list are skipped, as in the other object lists of these setters.
  std::vector<engine::GameObject*> storedAmountGoldParentObjects;
  std::vector<engine::GameObject*> storedAmountElixirParentObjects;
  // Shown for collectors only, whichever currency they produce.
  engine::GameObject* productionRateObject = nullptr;
  engine::ui::Text* productionRateText = nullptr;
  engine::ui::Text* storageGoldAmountText = nullptr;
  engine::ui::Text* storageElixirAmountText = nullptr;
};

// Fills the rows of every defence except the inferno tower. It shows its own rows but does not
// hide them; UIBuildingDefencePanel does that when an inferno tower is chosen.
class UIBuildingDefenceStandardDataSetter : public engine::MonoBehaviour {
 public:
  // Not Initialize: the injection would take that name for its own.
  void InitializeValues(SetterSharedData* sharedData, InVillage::UIBuildingPanelType type);

  std::vector<engine::GameObject*> infoPanelBaseDefenceObjects;
  engine::ui::Text* attackDamageText = nullptr;
  engine::ui::Text* rangeText = nullptr;
  engine::ui::Text* damageTypeText = nullptr;
  engine::ui::Text* unitDamageTypeText = nullptr;
};

class UIBuildingDefenceInfernoTowerDataSetter : public engine::MonoBehaviour {
 public:
  // Returns to single-target mode and stores the form, so it must run before ChangeModeInfo has
  // any effect.
  void SetAmounts(SetterSharedData* sharedData, InVillage::UIBuildingPanelType type);
  // Switches between the single- and multi-target values.
  void ChangeModeInfo(SetterSharedData* sharedData);
  // True from a switch to the multi-target rows until the next SetAmounts.
  bool MultiTarget() const { return _multiTarget; }

  std::vector<engine::GameObject*> singleTargetInfernoTowerObjects;
  std::vector<engine::GameObject*> multiTargetInfernoTowerObjects;
  engine::ui::Text* attackDamageText = nullptr;
  engine::ui::Text* rangeText = nullptr;
  engine::ui::Text* damageTypeText = nullptr;
  engine::ui::Text* unitDamageTypeText = nullptr;
  // Written in multi-target mode only; in single-target mode it keeps its last value.
  engine::ui::Text* targetAmountText = nullptr;

 private:
  // Tells ChangeModeInfo which way the next click goes.
  bool _multiTarget = false;
  InVillage::UIBuildingPanelType _type = InVillage::UIBuildingPanelType::None;
};

// Chooses between the standard and the inferno tower setter, and owns the click that switches the
// tower's mode.
class UIBuildingDefencePanel : public engine::MonoBehaviour {
 public:
  void SetAmounts(SetterSharedData* sharedData, const UIDefenceBuildingType& buildingType,
                  InVillage::UIBuildingPanelType type);
  // Acts on the building given to the last SetAmounts; without an inferno tower setter it does
  // nothing.
  void ChangeInfoPanelButtonHandler();

  engine::ui::Button* changeInfoPanelButton = nullptr;
  // Either setter may be null; the panel then skips that part's hiding and filling.
  UIBuildingDefenceStandardDataSetter* standardDefenceBuildingDataSetter = nullptr;
  UIBuildingDefenceInfernoTowerDataSetter* infernoTowerDataSetter = nullptr;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Set by every SetAmounts, also for standard defences, and may be null, which the tower's setter
  // checks.
  SetterSharedData* _sharedData = nullptr;
  // Held from OnEnable to OnDisable, so the button's handler is tied to the time the panel is
  // enabled.
  engine::Subscription _modeClick;
};

class UIBuildingTrapStandard : public engine::MonoBehaviour {
 public:
  void SetAmounts(SetterSharedData* sharedData, const UITrapBuildingType& buildingType,
                  InVillage::UIBuildingPanelType type);

  std::vector<engine::GameObject*> standardTrapObjects;
  // Kept apart from the list above because its visibility depends on the kind of trap, not just on
  // the trap being a standard one.
  engine::GameObject* damageRadiusObject = nullptr;
  engine::ui::Text* damageText = nullptr;
  engine::ui::Text* damageRadiusText = nullptr;
  engine::ui::Text* damageTypeText = nullptr;
  engine::ui::Text* triggerRadiusText = nullptr;
};

// Shares the trap data with UIBuildingTrapStandard but needs no kind flags, as its rows are the
// same for each trap it shows.
class UIBuildingHoleTrap : public engine::MonoBehaviour {
 public:
  void SetAmounts(SetterSharedData* sharedData, InVillage::UIBuildingPanelType type);

  std::vector<engine::GameObject*> holeTrapObjects;
  engine::ui::Text* holeCapacityText = nullptr;
  engine::ui::Text* triggerRadiusText = nullptr;
};

// Clears the rows of both setters before filling one, since each setter only shows its own list.
class UIBuildingTrapPanel : public engine::MonoBehaviour {
 public:
  void SetAmounts(SetterSharedData* sharedData, const UITrapBuildingType& buildingType,
                  InVillage::UIBuildingPanelType type);

  UIBuildingTrapStandard* standardTrap = nullptr;
  UIBuildingHoleTrap* holeTrap = nullptr;
  engine::GameObject* healthObject = nullptr;
};

class UIBuildingTownHallPanelDataSetter : public engine::MonoBehaviour {
 public:
  // Stores the form even when sharedData is null, then refreshes the requirement box; the capacity
  // texts change only when data is given.
  void SetAmounts(SetterSharedData* sharedData, InVillage::UIBuildingPanelType type);
  // The requirement box shows in the upgrade form while it holds items.
  void CheckConditions();

  std::vector<engine::GameObject*> townHallParentObjects;
  // Shown only if the form is Upgrade and conditions holds at least one item, so call
  // CheckConditions again when the items change.
  engine::GameObject* conditionPanel = nullptr;
  UIBuildingTownHallUpgradeConditions* conditions = nullptr;
  engine::ui::Text* goldCapacityText = nullptr;
  engine::ui::Text* elixirCapacityText = nullptr;

 private:
  // Starts as None, which keeps the requirement box hidden if CheckConditions runs before the
  // first SetAmounts.
  InVillage::UIBuildingPanelType _type = InVillage::UIBuildingPanelType::None;
};

// Army buildings have no part of their own yet.
class UIBuildingArmyPanel : public engine::MonoBehaviour {
 public:
  // Takes the same kinds of argument as the other category panels, so a caller can treat army
  // buildings alike; the call changes nothing.
  void SetAmounts(SetterSharedData*, const UIArmyBuildingType&, InVillage::UIBuildingPanelType) {}
};

}  // namespace InGameUI
