/*
 * Builds the whole building panel in code and fills it for whichever building is opened. CreateOn
 * lays out the shared rows, one part per category and the buttons, and hands the row objects and
 * texts to their setters; Construct then subscribes to the hubs that drive the panel. An opening
 * event leads to InitializePanel, which sets the buttons, hides all parts, writes the shared rows
 * and lets one category setter fill its own. The parts overlap at the same positions, so hiding
 * them before showing one is essential.
 */
#include "game/interface/UIBuildingPanelManager.h"

#include <string>

#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/platform/Assets.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "game/core/timers/DurationText.h"
#include "game/common/BuildingCategory.h"
#include "game/data/types/BuildingTypeData.h"
#include "game/interface/UIBuildingDownPanelManager.h"
#include "game/interface/UIBuildingPanelButtonManager.h"
#include "game/core/conditions/ConditionGroup.h"
#include "game/interface/UIBuildingInfoRenderImageController.h"
#include "game/interface/UIBuildingTownHallUpgradeConditions.h"
#include "game/interface/services/UIWidgets.h"
#include "game/village/buildings/BuildingSharedData.h"

namespace InGameUI {

using InVillage::UIBuildingPanelType;
using InVillage::UIPanelEnum;

namespace {

const engine::Color kPanel = InGameUI::kPanelColor;
const engine::Color kInk = InGameUI::kPanelInk;
const engine::Color kButton = InGameUI::kPanelButton;
const engine::Color kGem{0.45f, 0.85f, 0.45f, 1};

// The cast is unchecked: pass objects that came from CreateUIObject, which have a RectTransform.
engine::ui::RectTransform* Rect(engine::GameObject* go) {
  return static_cast<engine::ui::RectTransform*>(go->transform());
}

// Gives a centred 400 by 30 label; callers that need another box or alignment change it
// afterwards.
engine::ui::Text* MakeText(engine::Transform* parent, const char* name, int size, float y) {
  engine::GameObject* go = engine::ui::CreateUIObject(name, parent);
  Rect(go)->setSizeDelta({400, 30});
  Rect(go)->setAnchoredPosition({0, y});
  auto* label = go->AddComponent<engine::ui::Text>();
  label->fontSize = size;
  label->alignment = engine::ui::TextAnchor::MiddleCenter;
  label->color = kInk;
  label->raycastTarget = false;
  return label;
}

}  // namespace

void UIBuildingPanelManager::Construct(InVillage::UIBuildingButtonActionManager* uiBuildingButtonActionManager,
                                       InVillage::UIButtonActionManager* uiButtonActionManager) {
  // Dropping the old subscriptions first lets Construct run again without handling an event twice.
  _subscriptions.clear();
  _uiBuildingButtonActionManager = uiBuildingButtonActionManager;
  _buttonActionManager = uiButtonActionManager;
  if (_uiBuildingButtonActionManager)
    _subscriptions.push_back(_uiBuildingButtonActionManager->OnOpenBuildingPanel.Add(
        [this](SharedData* d, UIBuildingPanelType type) { OnOpenBuildingInfoPanelHandler(d, type); }));
  if (_buttonActionManager)
    _subscriptions.push_back(_buttonActionManager->OnPanelOpenButtonClick.Add([this](UIPanelEnum type) {
      // The panel's own type is skipped because OnOpenBuildingInfoPanelHandler raises this same
      // event while opening. Other types hide the panel without announcing a close.
      if (panel && type != UIPanelEnum::BuildingInfo) panel->SetActive(false);
    }));
}

void UIBuildingPanelManager::Awake() {
  if (buttonManager) buttonManager->panelManager = this;
  if (closeButton) _buttonSubscriptions.push_back(closeButton->onClick.Add([this] { ClosePanel(); }));
}

// The hub handlers capture this object, so they must be gone before it is.
void UIBuildingPanelManager::OnDestroy() { _subscriptions.clear(); }

bool UIBuildingPanelManager::IsOpen() const { return panel && panel->activeSelf(); }

void UIBuildingPanelManager::OnOpenBuildingInfoPanelHandler(SharedData* sharedData, UIBuildingPanelType type) {
  if (!sharedData) return;
  // As a village panel: the action bar and the other panels close.
  if (_buttonActionManager) _buttonActionManager->OnPanelOpenButtonClick.Invoke(UIPanelEnum::BuildingInfo);
  if (panel) panel->SetActive(true);
  InitializePanel(sharedData, type);
}

namespace {
// Each setter sits on the root of its category part.
template <typename Setter>
Setter* ShowPart(Setter* setter) {
  // CloseAllPanel has switched the part off, so it has to be switched on again here. The army
  // setter does not come through here, since CreateOn puts it on the panel root and gives it no
  // part.
  setter->gameObject()->SetActive(true);
  return setter;
}
}  // namespace

// Swaps two sets of objects: on hides closedObjects and shows openedObjects, off does the reverse.
// It has to be called with off for ordinary buildings too, or rows hidden for an earlier one would
// stay hidden.
void UIBuildingHutPanel::UpdatePanel(bool on) {
  for (engine::GameObject* go : closedObjects)
    if (go) go->SetActive(!on);
  for (engine::GameObject* go : openedObjects)
    if (go) go->SetActive(on);
}

// The order matters: buttons first, then all parts off, then the shared rows, then the one
// matching part. A building without type data gets its buttons updated and nothing else.
void UIBuildingPanelManager::InitializePanel(SharedData* sharedData, UIBuildingPanelType type) {
  if (buttonManager) buttonManager->SetData(sharedData, type);
  if (!sharedData || !sharedData->TypeData) return;
  const Global::Data::BuildingTypeData& kind = *sharedData->TypeData;
  UIBuildingType category;
  _buildingPanelDataGetter.GetBuildingType(kind.id, category);
  CloseAllPanel();
  // Runs before the category setters because it can switch the health row back on, and the trap
  // setter holds that same row.
  SetBaseData(sharedData, type);
  const int subType = kind.type;
  // The first category flag that is set wins. A kind with none of them shows just the shared rows.
  if (category.army) {
    // The subtype picks at most one flag: 2 gives laboratory alone, and a value outside 0 to 2
    // leaves all three false.
    UIArmyBuildingType flags;
    flags.armyCamp = subType == 1;
    flags.laboratory = subType == 2;
    flags.barracks = subType == 0;
    if (army) army->SetAmounts(sharedData, flags, type);
  } else if (category.resources) {
    // These numbers are the resource category's own: 2 is the gold collector here but was the
    // laboratory above, so a subtype means nothing without its category.
    UIResourcesBuildingType flags;
    flags.goldCollector = subType == 2;
    flags.goldStorage = subType == 3;
    flags.elixirCollector = subType == 1;
    flags.elixirStorage = subType == 0;
    if (resources) ShowPart(resources)->SetAmounts(sharedData, flags, type);
  } else if (category.defenceBuilding) {
    UIDefenceBuildingType flags;
    // Defence subtypes are mapped by the getter, unlike the other categories, whose numbers are
    // compared here.
    _buildingPanelDataGetter.GetDefenceBuildingType(subType, flags);
    if (defence) ShowPart(defence)->SetAmounts(sharedData, flags, type);
  } else if (category.traps) {
    // A subtype with no line below, such as 4, reaches the setter with these six flags false.
    UITrapBuildingType flags;
    flags.bomb = subType == 0;
    flags.megaBomb = subType == 1;
    flags.spring = subType == 2;
    flags.airBomb = subType == 3;
    flags.skeleton = subType == 5;
    flags.tornado = subType == 6;
    if (trap) ShowPart(trap)->SetAmounts(sharedData, flags, type);
  } else if (category.townHall) {
    if (townHall) ShowPart(townHall)->SetAmounts(sharedData, type);
  }
}

// Hides the category parts alone; the shared rows and the panel itself keep their state.
void UIBuildingPanelManager::CloseAllPanel() {
  for (engine::GameObject* go : panelParentObjects)
    if (go) go->SetActive(false);
}

void UIBuildingPanelManager::SetBaseData(SharedData* sharedData, UIBuildingPanelType type) {
  if (!sharedData || !sharedData->TypeData) return;
  const Global::Data::BuildingTypeData& kind = *sharedData->TypeData;
  if (infoText) infoText->text = kind.info;
  // These kinds show a bare name with no level, and the hut panel hides the health, cost and time
  // rows, so the level work below is skipped.
  if (kind.category == Global::Data::BuildingCategory::Uniques) {
    if (nameText) nameText->text = kind.buildingName;
    if (hutPanel) hutPanel->UpdatePanel(true);
    return;
  }
  // Must come before the nextLevelObjects loop: it shows the cost and time rows again, and the
  // loop then hides them at the last level. The other way round they would reappear there.
  if (hutPanel) hutPanel->UpdatePanel(false);
  // A building without dynamic data is shown as level 1.
  const int level = sharedData->DynamicData ? sharedData->DynamicData->commonContent.level : 1;
  const auto nextLevel = sharedData->GetNextLevelCommonStaticData();
  // The last level has no next row: no price, time or gain to show.
  const bool last = nextLevel.costStaticData.empty();
  for (engine::GameObject* go : nextLevelObjects)
    if (go) go->SetActive(!last);
  if (!last) {
    // The first cost entry alone supplies both the price and its currency; further entries are not
    // shown.
    _currencyType = nextLevel.costStaticData.front().currencyType;
    if (upgradeAmount) upgradeAmount->text = std::to_string(nextLevel.costStaticData.front().cost);
    if (upgradeCurrencyText) upgradeCurrencyText->text = engine::EnumName(_currencyType);
    const std::string shown = Core::IntExtensions::ConvertToStaticBuildingDate(nextLevel.buildTime.TotalSeconds());
    // An empty duration text is replaced, so an instant upgrade reads 0s instead of leaving a
    // blank.
    if (buildTime) buildTime->text = shown.empty() ? std::string("0s") : shown;
  } else {
    // Cleared as well as hidden, so no earlier building's price or time lingers in the texts.
    if (upgradeAmount) upgradeAmount->text.clear();
    if (upgradeCurrencyText) upgradeCurrencyText->text.clear();
    if (buildTime) buildTime->text.clear();
  }
  const int health = sharedData->CommonContentStaticData.health;
  const std::string& name = kind.buildingName;
  const std::string nextLevelText = std::to_string(level + 1);
  // The last level is treated like the Info form whatever was asked for, since there is no gain to
  // show: a level 5 building reads "Name (Level 5)".
  if (type == UIBuildingPanelType::Info || type == UIBuildingPanelType::None || last) {
    if (healthText) healthText->text = std::to_string(health);
    if (nameText) nameText->text = name + " (Level " + std::to_string(level) + ")";
    return;
  }
  // Current health plus the difference to the next row: 400 now and 450 next passes "400" and
  // "50".
  if (healthText) healthText->text = ValueWithGain(std::to_string(health), std::to_string(nextLevel.health - health));
  // At level 3 the Upgrade form asks "UPGRADE TO LEVEL 4?", while the remaining form states
  // "UPGRADING TO LEVEL 4.". The colour tags are part of the text, so the label must render rich
  // text.
  if (nameText)
    nameText->text = type == UIBuildingPanelType::Upgrade
                         ? name + " <color=#00FF00>UPGRADE TO LEVEL " + nextLevelText + "?</color>"
                         : name + " <color=#00FF00>UPGRADING TO LEVEL " + nextLevelText + ".</color>";
}

// Hides first and announces afterwards, so listeners already see the panel closed. This class
// subscribes to no close event, so the call does not come back here.
void UIBuildingPanelManager::ClosePanel() {
  CloseAllPanel();
  if (panel) panel->SetActive(false);
  if (_buttonActionManager) _buttonActionManager->OnPanelCloseButtonClick.Invoke(UIPanelEnum::BuildingInfo);
}

namespace {

// A labelled value row of the panel: the label on the left, the value text
// (returned) beside it.
struct Row {
  // The whole row, label included. Visibility is switched on this object, while setters write
  // through value.
  engine::GameObject* object = nullptr;
  engine::ui::Text* value = nullptr;
};

// With centred anchors and pivots the row is 330 wide, from -165 to 165. The label box covers -165
// to -25 and the value box -25 to 165, so they meet without overlapping. Placed at x 105, the row
// spans -60 to 270 in the panel and clears the picture, which ends at -105.
Row MakeRow(engine::Transform* parent, const std::string& label, float y) {
  Row row;
  row.object = engine::ui::CreateUIObject(label + "Row", parent);
  Rect(row.object)->setSizeDelta({330, 26});
  Rect(row.object)->setAnchoredPosition({105, y});
  engine::ui::Text* name = MakeText(row.object->transform(), "Label", 16, 0);
  name->text = label;
  name->alignment = engine::ui::TextAnchor::MiddleLeft;
  Rect(name->gameObject())->setSizeDelta({140, 26});
  Rect(name->gameObject())->setAnchoredPosition({-95, 0});
  row.value = MakeText(row.object->transform(), "Value", 16, 0);
  row.value->alignment = engine::ui::TextAnchor::MiddleLeft;
  Rect(row.value->gameObject())->setSizeDelta({190, 26});
  Rect(row.value->gameObject())->setAnchoredPosition({70, 0});
  return row;
}

// A category part: an object over the whole panel that holds its rows.
engine::GameObject* MakePart(engine::Transform* parent, const char* name) {
  // Anchors at opposite corners with a zero size delta make the part fill the panel, so a row
  // inside it uses the same coordinates as a row made directly on the panel.
  engine::GameObject* part = engine::ui::CreateUIObject(name, parent);
  Rect(part)->setAnchorMin({0, 0});
  Rect(part)->setAnchorMax({1, 1});
  Rect(part)->setSizeDelta({0, 0});
  return part;
}

// The requirement condition alone: the hall's cost condition needs more than the one parameter the list passes.
constexpr const char* kTownHallRequirements = "Village/Conditions/TownHallRequirementConditions";
constexpr float kFirstPartRow = 58;
constexpr float kRowStep = 28;
// Slots run downwards: index 0 is at 58, 1 at 30, 2 at 2, 3 at -26 and 4 at -54. That keeps them
// under the upgrade time row at 94 and above the description box, whose top is at -112.
float PartRow(int index) { return kFirstPartRow - kRowStep * static_cast<float>(index); }

}  // namespace

UIBuildingPanelManager* UIBuildingPanelManager::CreateOn(engine::GameObject* canvas) {
  // The root carries the components and stays active, while the child panel is what opens and
  // closes. Hiding the root instead would disable the components along with the view.
  engine::GameObject* root = engine::ui::CreateUIObject("BuildingPanel", canvas->transform());
  Rect(root)->setAnchorMin({0, 0});
  Rect(root)->setAnchorMax({1, 1});
  Rect(root)->setSizeDelta({0, 0});

  engine::GameObject* panel = engine::ui::CreateUIObject("BuildingInfoPanel", root->transform());
  Rect(panel)->setSizeDelta({620, 470});
  panel->AddComponent<engine::ui::Image>()->color = kPanel;
  engine::Transform* at = panel->transform();

  auto* buttons = root->AddComponent<UIBuildingPanelButtonManager>();
  buttons->panel = panel;
  buttons->upgradeButton = MakeLabelledButton(at, "UpgradeButton", "Upgrade", {170, 40}, {-200, -200}, kButton);
  // Sits exactly on the upgrade button, which works because SetData shows the two in opposite
  // forms. The price of 1 is a placeholder until SetData writes the real one.
  buttons->upgradeEndButton =
      MakeLabelledButton(at, "UpgradeEndButton", GemFinishLabel(1), {170, 40}, {-200, -200}, kGem);
  // This is the button's own caption, so writing the price replaces the whole label.
  buttons->gemCountText = buttons->upgradeEndButton->GetComponentInChildren<engine::ui::Text>();
  buttons->upgradeEndButton->gameObject()->SetActive(false);
  buttons->infoButton = MakeLabelledButton(at, "InfoButton", "Info", {170, 40}, {0, -200}, kButton);

  auto* manager = root->AddComponent<UIBuildingPanelManager>();
  manager->buttonManager = buttons;
  buttons->panelManager = manager;
  manager->panel = panel;
  manager->nameText = MakeText(at, "Name", 22, 205);
  Rect(manager->nameText->gameObject())->setSizeDelta({600, 32});

  // The building's picture, drawn by its own camera.
  engine::GameObject* picture = engine::ui::CreateUIObject("Picture", at);
  Rect(picture)->setSizeDelta({190, 150});
  Rect(picture)->setAnchoredPosition({-200, 115});
  auto* pictureImage = picture->AddComponent<engine::ui::RawImage>();
  pictureImage->color = {0.25f, 0.3f, 0.25f, 1};
  pictureImage->raycastTarget = false;
  manager->renderImage = UIBuildingInfoRenderImageController::CreateOn(root, pictureImage);

  const Row health = MakeRow(at, "Health", 150);
  manager->healthText = health.value;
  const Row cost = MakeRow(at, "Upgrade cost", 122);
  manager->upgradeAmount = cost.value;
  // The price box shrinks from 190 to 80 to make room for the currency: it now covers -25 to 55,
  // and the currency text 60 to 160, inside the row's right edge at 165.
  Rect(cost.value->gameObject())->setSizeDelta({80, 26});
  Rect(cost.value->gameObject())->setAnchoredPosition({15, 0});
  manager->upgradeCurrencyText = MakeText(cost.object->transform(), "Currency", 16, 0);
  manager->upgradeCurrencyText->alignment = engine::ui::TextAnchor::MiddleLeft;
  Rect(manager->upgradeCurrencyText->gameObject())->setSizeDelta({100, 26});
  Rect(manager->upgradeCurrencyText->gameObject())->setAnchoredPosition({110, 0});
  const Row time = MakeRow(at, "Upgrade time", 94);
  manager->buildTime = time.value;
  // Health is left out because it is still shown at the last level.
  manager->nextLevelObjects = {cost.object, time.object};

  auto* hut = root->AddComponent<UIBuildingHutPanel>();
  // openedObjects stays empty, so for these kinds the hut panel just hides rows.
  hut->closedObjects = {health.object, cost.object, time.object};
  manager->hutPanel = hut;

  // The description box the Info button toggles.
  engine::GameObject* infoPanel = engine::ui::CreateUIObject("Description", at);
  Rect(infoPanel)->setSizeDelta({580, 56});
  Rect(infoPanel)->setAnchoredPosition({0, -140});
  infoPanel->AddComponent<engine::ui::Image>()->color = {0.18f, 0.18f, 0.22f, 1};
  manager->infoText = MakeText(infoPanel->transform(), "InfoText", 14, 0);
  Rect(manager->infoText->gameObject())->setSizeDelta({570, 52});
  // Starts hidden, so the first Info click opens it. Opening another building does not reset it:
  // the box keeps the state the player left.
  infoPanel->SetActive(false);
  buttons->infoPanel = infoPanel;

  // Resources.
  {
    engine::GameObject* part = MakePart(at, "ResourcesPart");
    auto* setter = part->AddComponent<UIBuildingResourcesPanel>();
    const Row rate = MakeRow(part->transform(), "Production/hour", PartRow(0));
    // Gold and elixir capacity share slot 1, so they would print over each other if both were
    // shown. Each goes to the setter in its own list so that it can be switched separately.
    const Row gold = MakeRow(part->transform(), "Gold capacity", PartRow(1));
    const Row elixir = MakeRow(part->transform(), "Elixir capacity", PartRow(1));
    setter->productionRateObject = rate.object;
    setter->productionRateText = rate.value;
    setter->storedAmountGoldParentObjects = {gold.object};
    setter->storageGoldAmountText = gold.value;
    setter->storedAmountElixirParentObjects = {elixir.object};
    setter->storageElixirAmountText = elixir.value;
    manager->resources = setter;
    // Registering the part is what lets CloseAllPanel hide it; an unregistered part would stay
    // visible under the next building's rows.
    manager->panelParentObjects.push_back(part);
  }
  // Defences: the standard rows, and the inferno tower's with its mode button.
  {
    engine::GameObject* part = MakePart(at, "DefencePart");
    auto* standard = part->AddComponent<UIBuildingDefenceStandardDataSetter>();
    const Row damage = MakeRow(part->transform(), "Damage/second", PartRow(0));
    const Row range = MakeRow(part->transform(), "Range", PartRow(1));
    const Row damageType = MakeRow(part->transform(), "Damage type", PartRow(2));
    const Row targets = MakeRow(part->transform(), "Targets", PartRow(3));
    standard->infoPanelBaseDefenceObjects = {damage.object, range.object, damageType.object, targets.object};
    standard->attackDamageText = damage.value;
    standard->rangeText = range.value;
    standard->damageTypeText = damageType.value;
    standard->unitDamageTypeText = targets.value;

    auto* inferno = part->AddComponent<UIBuildingDefenceInfernoTowerDataSetter>();
    // Stretched over the part so its four rows land on the same slots as the standard ones.
    // Grouping them lets one switch replace the whole standard set.
    engine::GameObject* common = engine::ui::CreateUIObject("InfernoRows", part->transform());
    Rect(common)->setAnchorMin({0, 0});
    Rect(common)->setAnchorMax({1, 1});
    Rect(common)->setSizeDelta({0, 0});
    const Row infernoDamage = MakeRow(common->transform(), "Damage/second", PartRow(0));
    const Row infernoRange = MakeRow(common->transform(), "Range", PartRow(1));
    const Row infernoType = MakeRow(common->transform(), "Damage type", PartRow(2));
    const Row infernoTargets = MakeRow(common->transform(), "Targets", PartRow(3));
    // A child of the part and not of the common rows, so it can be hidden while those stay
    // visible.
    const Row count = MakeRow(part->transform(), "Target count", PartRow(4));
    inferno->attackDamageText = infernoDamage.value;
    inferno->rangeText = infernoRange.value;
    inferno->damageTypeText = infernoType.value;
    inferno->unitDamageTypeText = infernoTargets.value;
    inferno->targetAmountText = count.value;
    inferno->singleTargetInfernoTowerObjects = {common};
    // The common rows are in both lists, so when changing mode the list to hide must be switched
    // off before the other is switched on, or the shared rows vanish too.
    inferno->multiTargetInfernoTowerObjects = {common, count.object};
    common->SetActive(false);
    count.object->SetActive(false);

    // The setter has to sit on the part itself, because ShowPart activates the setter's own
    // object.
    auto* setter = part->AddComponent<UIBuildingDefencePanel>();
    setter->standardDefenceBuildingDataSetter = standard;
    setter->infernoTowerDataSetter = inferno;
    setter->changeInfoPanelButton =
        MakeLabelledButton(part->transform(), "ModeButton", "Mode", {90, 30}, {-200, PartRow(4)}, kButton);
    setter->changeInfoPanelButton->gameObject()->SetActive(false);
    // The same button is known to both components: the button manager hides it at each filling,
    // and the defence setter has it for its mode.
    buttons->changeInfoPanelButton = setter->changeInfoPanelButton;
    manager->defence = setter;
    manager->panelParentObjects.push_back(part);
  }
  // Traps: the standard rows, or the hole trap's.
  {
    engine::GameObject* part = MakePart(at, "TrapPart");
    auto* standard = part->AddComponent<UIBuildingTrapStandard>();
    const Row damage = MakeRow(part->transform(), "Damage", PartRow(0));
    const Row radius = MakeRow(part->transform(), "Damage radius", PartRow(1));
    const Row trigger = MakeRow(part->transform(), "Trigger radius", PartRow(2));
    const Row damageType = MakeRow(part->transform(), "Damage type", PartRow(3));
    // The damage radius row is kept out of this list and passed on its own, so it can be hidden
    // while the other three show.
    standard->standardTrapObjects = {damage.object, trigger.object, damageType.object};
    standard->damageRadiusObject = radius.object;
    standard->damageText = damage.value;
    standard->damageRadiusText = radius.value;
    standard->triggerRadiusText = trigger.value;
    standard->damageTypeText = damageType.value;

    auto* hole = part->AddComponent<UIBuildingHoleTrap>();
    // The hole trap's rows reuse slots 0 and 1, already taken by the standard rows, so one set
    // must be off while the other is on.
    const Row capacity = MakeRow(part->transform(), "Capacity", PartRow(0));
    const Row holeTrigger = MakeRow(part->transform(), "Trigger radius", PartRow(1));
    hole->holeTrapObjects = {capacity.object, holeTrigger.object};
    hole->holeCapacityText = capacity.value;
    hole->triggerRadiusText = holeTrigger.value;

    auto* setter = part->AddComponent<UIBuildingTrapPanel>();
    setter->standardTrap = standard;
    setter->holeTrap = hole;
    // This row belongs to the panel, not to the part, so CloseAllPanel does not touch it.
    // SetBaseData shows it again through the hut panel for the next ordinary building.
    setter->healthObject = health.object;
    manager->trap = setter;
    manager->panelParentObjects.push_back(part);
  }
  // The town hall: capacities and the requirement list.
  {
    engine::GameObject* part = MakePart(at, "TownHallPart");
    auto* setter = part->AddComponent<UIBuildingTownHallPanelDataSetter>();
    const Row gold = MakeRow(part->transform(), "Gold capacity", PartRow(0));
    const Row elixir = MakeRow(part->transform(), "Elixir capacity", PartRow(1));
    setter->townHallParentObjects = {gold.object, elixir.object};
    setter->goldCapacityText = gold.value;
    setter->elixirCapacityText = elixir.value;

    engine::GameObject* box = engine::ui::CreateUIObject("ConditionPanel", part->transform());
    Rect(box)->setSizeDelta({580, 60});
    // Covers -70 to -10, below the elixir row, which ends at 17, and above the description box.
    Rect(box)->setAnchoredPosition({0, -40});
    box->AddComponent<engine::ui::Image>()->color = {0.18f, 0.18f, 0.22f, 1};
    engine::ui::Text* title = MakeText(box->transform(), "Title", 14, 0);
    title->text = "Build first:";
    Rect(title->gameObject())->setSizeDelta({90, 56});
    Rect(title->gameObject())->setAnchoredPosition({-240, 0});
    engine::GameObject* items = engine::ui::CreateUIObject("Items", box->transform());
    Rect(items)->setAnchorMin({0, 0});
    Rect(items)->setAnchorMax({1, 1});
    // With stretched anchors the -100 is taken off the box's 580, giving 480. Shifted by 50, the
    // list spans -190 to 290 and starts just right of the title, which ends at -195.
    Rect(items)->setSizeDelta({-100, 0});
    Rect(items)->setAnchoredPosition({50, 0});
    box->SetActive(false);
    setter->conditionPanel = box;

    // On the root, which stays enabled, so the list follows every result.
    auto* conditions = root->AddComponent<UIBuildingTownHallUpgradeConditions>();
    conditions->parentObject = items->transform();
    conditions->conditionGroup = engine::Resources::Load<Core::ConditionGroup>(kTownHallRequirements);
    setter->conditions = conditions;
    // The manager keeps the subscription, and the captured setter lives under the same root, so
    // the two share a lifetime.
    manager->_conditionsRebuilt = conditions->OnRebuilt.Add([setter] { setter->CheckConditions(); });
    manager->townHall = setter;
    manager->panelParentObjects.push_back(part);
  }
  // Has no part to register, which is why InitializePanel calls it without ShowPart.
  manager->army = root->AddComponent<UIBuildingArmyPanel>();
  for (engine::GameObject* part : manager->panelParentObjects) part->SetActive(false);

  manager->closeButton = MakeLabelledButton(at, "CloseButton", "Close", {170, 40}, {200, -200}, kButton);
  // Hidden until the first opening event, so IsOpen is false for a freshly built panel.
  panel->SetActive(false);
  return manager;
}

}  // namespace InGameUI
