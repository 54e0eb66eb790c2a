/*
 * Shows one soldier kind's figures, either plain or with the gains of its next level. A click
 * event from the army action manager leads to SoldierInfoPanelClicked, which hides the rows of the
 * previous kind, looks up the data, level and picture, and lets the setter for the kind fill and
 * show its own rows. The setters share their code and differ in the table that Rows returns;
 * MakeRows builds one label for each entry, in the same order. Opening hides the panels it covers
 * and notes them in `_covered`, and ClosePanel brings those back.
 */
#include "game/interface/UISoldierInfoPanelController.h"

#include <functional>
#include <string>

#include "engine/core/Console.h"
#include "engine/core/Enum.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/dynamic/SoldierDynamicDataProvider.h"
#include "game/data/static/SoldierStaticDataWriter.h"
#include "game/data/types/SoldierTypeData.h"
#include "game/data/types/SoldierTypeDataProvider.h"
#include "game/interface/UISoldierInfoDataGetter.h"
#include "game/interface/services/UIWidgets.h"
#include "game/village/hubs/UIArmyActionManager.h"

namespace InGameUI {

using Global::Data::BarracksSoldier;
using Global::Data::SoldierData;
using InVillage::UISoldierInfoPanelType;
using Row = UISoldierInfoRow;
using Getter = UISoldierInfoDataGetter;

// There is no default case, so a compiler that checks enum switches can point out a row added
// without a label. The return at the end serves values outside the enumeration.
std::string UISoldierInfoRowLabel(UISoldierInfoRow row) {
  switch (row) {
    case Row::Health:
      return "Health";
    case Row::DamagePerSecond:
      return "Damage per second";
    case Row::AttackType:
      return "Attack type";
    case Row::MovementSpeed:
      return "Movement speed";
    case Row::ProductionTime:
      return "Training time (s)";
    case Row::FavoriteTarget:
      return "Favourite target";
    case Row::DamageType:
      return "Damage type";
    case Row::Capacity:
      return "Housing space";
    case Row::GolemitesSpawnedUponDeath:
      return "Golemites on death";
    case Row::MovementSpeedDecrease:
      return "Speed decrease";
    case Row::AttackSpeedDecrease:
      return "Attack speed decrease";
    case Row::HealAmount:
      return "Heal per second";
    case Row::HealType:
      return "Heal type";
    case Row::SpawnUnit:
      return "Skeletons summoned";
  }
  return "";
}

namespace {

// The text of one row in either form.
std::string RowText(Row row, bool gain, const SoldierData& data, int level) {
  // `gain` matters to health, damage per second, the two decreases and the heal amount. The other
  // rows have no gain form and print the same text either way, whatever their table says.
  switch (row) {
    case Row::Health:
      return gain ? Getter::GetDifferentHealthData(data, level) : Getter::GetHealthData(data, level);
    case Row::DamagePerSecond:
      return gain ? Getter::GetDifferentPerSecondData(data, level) : Getter::GetDamagePerSecondData(data, level);
    case Row::AttackType:
      return Getter::GetAttackTypeData(data, level);
    case Row::MovementSpeed:
      return Getter::GetMovementSpeedData(data, level);
    case Row::ProductionTime:
      return Getter::GetProductionTime(data, level);
    case Row::FavoriteTarget:
      return Getter::GetFavoriteTargetData(data, level);
    case Row::DamageType:
      return Getter::GetDamageType(data, level);
    case Row::Capacity:
      return Getter::GetCapacity(data, level);
    case Row::GolemitesSpawnedUponDeath:
      return Getter::GetGolemitesSpawnedUponDeathData(data, level);
    case Row::MovementSpeedDecrease:
      return gain ? Getter::GetDifferentMovementSpeedDecreaseData(data, level)
                  : Getter::GetMovementSpeedDecreaseData(data, level);
    case Row::AttackSpeedDecrease:
      return gain ? Getter::GetDifferentAttackSpeedDecreaseData(data, level)
                  : Getter::GetAttackSpeedDecreaseData(data, level);
    case Row::HealAmount:
      return gain ? Getter::GetDifferentHealAmountData(data, level) : Getter::GetHealAmountData(data, level);
    case Row::HealType:
      return Getter::GetHealTypeData(data, level);
    case Row::SpawnUnit:
      return Getter::GetSpawnUnitData(data, level);
  }
  return "";
}

using RowKinds = std::vector<UISoldierInfoSetter::RowKind>;

// Each entry pairs a row with whether the upgrade form shows its gain. The order is the order on
// the panel. The table is shared by the favourite-target and goblin setters, which still have
// labels of their own.
const RowKinds kFavoriteRows{{Row::Health, true},         {Row::DamagePerSecond, true}, {Row::AttackType, false},
                             {Row::MovementSpeed, false}, {Row::ProductionTime, false}, {Row::FavoriteTarget, false},
                             {Row::DamageType, false},    {Row::Capacity, false}};

}  // namespace

// Function statics like this one are built on the first call and live on, so the reference stays
// valid. This table leaves out the favourite target and marks health alone for a gain, so its
// other rows stay plain in the upgrade form.
const RowKinds& UIStandardSoldierInfo::Rows() const {
  static const RowKinds rows{{Row::Health, true},         {Row::DamagePerSecond, false}, {Row::AttackType, false},
                             {Row::MovementSpeed, false}, {Row::ProductionTime, false},  {Row::DamageType, false},
                             {Row::Capacity, false}};
  return rows;
}
const RowKinds& UIFavoriteSoldierInfo::Rows() const { return kFavoriteRows; }
const RowKinds& UIGoblinSoldierInfo::Rows() const { return kFavoriteRows; }
// The standard rows with the favourite target added after the training time.
const RowKinds& UIWallBreakerSoldierInfo::Rows() const {
  static const RowKinds rows{{Row::Health, true},         {Row::DamagePerSecond, false}, {Row::AttackType, false},
                             {Row::MovementSpeed, false}, {Row::ProductionTime, false},  {Row::FavoriteTarget, false},
                             {Row::DamageType, false},    {Row::Capacity, false}};
  return rows;
}
// The favourite-target rows with the golemite count put in before the damage type, nine in all.
const RowKinds& UIGolemSoldierInfo::Rows() const {
  static const RowKinds rows{{Row::Health, true},
                             {Row::DamagePerSecond, true},
                             {Row::AttackType, false},
                             {Row::MovementSpeed, false},
                             {Row::ProductionTime, false},
                             {Row::FavoriteTarget, false},
                             {Row::GolemitesSpawnedUponDeath, false},
                             {Row::DamageType, false},
                             {Row::Capacity, false}};
  return rows;
}
// The longest table, with ten rows. Its last row lies at y = 165 - 9 * 32 = -123 and reaches down
// to -138, just above the price line, whose top is at -145. An eleventh row would run into that
// line.
const RowKinds& UIHeadHunterSoldierInfo::Rows() const {
  static const RowKinds rows{{Row::Health, true},
                             {Row::DamagePerSecond, true},
                             {Row::AttackType, false},
                             {Row::MovementSpeed, false},
                             {Row::ProductionTime, false},
                             {Row::FavoriteTarget, false},
                             {Row::MovementSpeedDecrease, false},
                             {Row::AttackSpeedDecrease, false},
                             {Row::DamageType, false},
                             {Row::Capacity, false}};
  return rows;
}
// Healing takes the place of damage here, so there are no rows for damage per second or damage
// type.
const RowKinds& UIHealerSoldierInfo::Rows() const {
  static const RowKinds rows{{Row::Health, true},         {Row::HealAmount, true},      {Row::HealType, false},
                             {Row::MovementSpeed, false}, {Row::ProductionTime, false}, {Row::Capacity, false}};
  return rows;
}
// Has the summoned skeletons where the favourite-target table has the favourite target.
const RowKinds& UIWitchSoldierInfo::Rows() const {
  static const RowKinds rows{{Row::Health, true},         {Row::DamagePerSecond, true}, {Row::AttackType, false},
                             {Row::MovementSpeed, false}, {Row::ProductionTime, false}, {Row::SpawnUnit, false},
                             {Row::DamageType, false},    {Row::Capacity, false}};
  return rows;
}

// An upgrade request at the last level falls back to the plain form, as there is no next row to
// compare with. With None nothing is filled, and the rows appear with the text they already hold.
void UISoldierInfoSetter::SetProperties(const SoldierData& data, int level, UISoldierInfoPanelType type) {
  if (type == UISoldierInfoPanelType::SoldierUpgrade && Getter::HasNextLevel(data, level))
    UpgradePanelSetProperties(data, level);
  else if (type != UISoldierInfoPanelType::None)
    InfoPanelSetProperties(data, level);
  OpenStandardObjects();
}

void UISoldierInfoSetter::InfoPanelSetProperties(const SoldierData& data, int level) { Fill(data, level, false); }

void UISoldierInfoSetter::UpgradePanelSetProperties(const SoldierData& data, int level) { Fill(data, level, true); }

// `texts[i]` belongs to `rows[i]`, and the loop stops at the shorter of the two. A gain needs both
// the upgrade form and the row's own mark: in the standard table health may read "100 +20" in
// colour while damage per second reads just its value.
void UISoldierInfoSetter::Fill(const SoldierData& data, int level, bool upgrade) {
  const RowKinds& rows = Rows();
  for (size_t i = 0; i < rows.size() && i < texts.size(); ++i)
    if (texts[i]) texts[i]->text = RowText(rows[i].row, upgrade && rows[i].gain, data, level);
}

// Shows this setter's rows and hides nobody else's, so the caller must have run CloseAllObjects
// first.
void UISoldierInfoSetter::OpenStandardObjects() {
  for (engine::GameObject* go : Objects())
    if (go) go->SetActive(true);
}

// --- UISoldierInfoPanelController ---

UISoldierInfoPanelController::UISoldierInfoPanelController()
    : standardSoldierInfo(std::make_unique<UIStandardSoldierInfo>()),
      favoriteTargetSoldierInfo(std::make_unique<UIFavoriteSoldierInfo>()),
      healerSoldierInfo(std::make_unique<UIHealerSoldierInfo>()),
      goblinSoldierInfo(std::make_unique<UIGoblinSoldierInfo>()),
      wallBreakerSoldierInfo(std::make_unique<UIWallBreakerSoldierInfo>()),
      headHunterSoldierInfo(std::make_unique<UIHeadHunterSoldierInfo>()),
      witchSoldierInfo(std::make_unique<UIWitchSoldierInfo>()),
      golemSoldierInfo(std::make_unique<UIGolemSoldierInfo>()) {}

UISoldierInfoPanelController::~UISoldierInfoPanelController() = default;

void UISoldierInfoPanelController::Awake() { Listen(); }

// Called from Awake, Construct and CreateOn, because the buttons may be set after the component is
// added. The subscription tests keep each button to one handler however often this runs.
void UISoldierInfoPanelController::Listen() {
  if (upgradeButton && !_upgradeClick)
    _upgradeClick = upgradeButton->onClick.Add([this] { SoldierLaboratoryUpgradeButtonHandler(); });
  if (closeButton && !_closeClick) _closeClick = closeButton->onClick.Add([this] { ClosePanel(); });
}

// The action manager must not be null, as it is used at once; the container may be, since each use
// of it is checked at opening.
void UISoldierInfoPanelController::Construct(Global::Data::GameDataContainer* gameDataContainer,
                                             InVillage::UIArmyActionManager* armyActionManager) {
  _gameDataContainer = gameDataContainer;
  _armyActionManager = armyActionManager;
  // Drops the handlers of an earlier Construct, so that calling it again does not leave one click
  // opening the panel twice.
  _subscriptions.clear();
  _subscriptions.push_back(armyActionManager->OnSoldierInfoClickAction.Add(
      [this](BarracksSoldier soldier, UISoldierInfoPanelType type) { SoldierInfoPanelClicked(soldier, type); }));
  // The panel closes on the news that research has started, not on the button click, so a request
  // that starts nothing leaves it open.
  _subscriptions.push_back(armyActionManager->OnLaboratorySoldierResearchStart.Add(
      [this](const InVillage::UILaboratorySoldierCreateData&) { ClosePanel(); }));
  Listen();
}

// Several kinds can share a setter, because a setter holds rows and labels but no soldier. The
// controller keeps ownership of what is returned.
UISoldierInfoSetter* UISoldierInfoPanelController::SetterFor(BarracksSoldier soldier) const {
  switch (soldier) {
    case BarracksSoldier::Barbarian:
    case BarracksSoldier::Archer:
    case BarracksSoldier::Wizard:
    case BarracksSoldier::Dragon:
    case BarracksSoldier::Pekka:
    case BarracksSoldier::BabyDragon:
    case BarracksSoldier::Miner:
      return standardSoldierInfo.get();
    case BarracksSoldier::Giant:
    case BarracksSoldier::Balloon:
    case BarracksSoldier::HogRiderModel:
      return favoriteTargetSoldierInfo.get();
    case BarracksSoldier::Goblin:
      return goblinSoldierInfo.get();
    case BarracksSoldier::WallBreaker:
      return wallBreakerSoldierInfo.get();
    case BarracksSoldier::Golem:
      return golemSoldierInfo.get();
    case BarracksSoldier::HeadHunter:
      return headHunterSoldierInfo.get();
    case BarracksSoldier::Healer:
      return healerSoldierInfo.get();
    case BarracksSoldier::Witch:
      return witchSoldierInfo.get();
    // This kind has no rows. The panel still opens for it, with the name but no figures from a
    // setter.
    case BarracksSoldier::BarbarianKing:
      return nullptr;
  }
  return nullptr;
}

// Goes through the rows of all the setters together. They are stacked at the same coordinates, so
// any left visible from the last kind would be drawn over the new ones.
void UISoldierInfoPanelController::CloseAllObjects() {
  for (engine::GameObject* go : soldierInfoObjects)
    if (go) go->SetActive(false);
}

// Brings back just the panels that the opening hid. Clearing the list makes a second close
// harmless: it cannot reopen a panel that was closed in the meantime. This matters because the
// start of research also comes here, whether or not the panel is open.
void UISoldierInfoPanelController::ClosePanel() {
  if (panel) panel->SetActive(false);
  for (engine::GameObject* go : _covered) go->SetActive(true);
  _covered.clear();
}

void UISoldierInfoPanelController::SoldierInfoPanelClicked(BarracksSoldier soldier, UISoldierInfoPanelType type) {
  // Kept for the research button, which is pressed later and has no kind of its own to send.
  _barracksSoldier = soldier;
  CloseAllObjects();
  // Static, so that it outlives the reference below; it supplies default figures when there is no
  // static data provider.
  static const SoldierData none{};
  const SoldierData& data = _gameDataContainer && _gameDataContainer->soliderStaticDataProvider
                                ? _gameDataContainer->soliderStaticDataProvider->GetSoldierData(soldier)
                                : none;
  // Stays at 1 without a provider or a level record. The lookup error is caught here so that a
  // missing record costs a warning and not the whole opening.
  int level = 1;
  if (_gameDataContainer && _gameDataContainer->soldierDynamicDataProvider) {
    try {
      level = _gameDataContainer->soldierDynamicDataProvider->GetSoldierLevel(soldier);
    } catch (const engine::LookupError&) {
      engine::Debug::LogWarning("Soldier " + engine::EnumName(soldier) + " has no level record; level 1 is shown");
    }
  }
  if (soldierImage && _gameDataContainer && _gameDataContainer->soliderTypeDataProvider) {
    try {
      soldierImage->sprite = engine::Sprite::Get(
          _gameDataContainer->soliderTypeDataProvider->GetData(soldier).GetSoldierSpriteForUI(true));
    } catch (const engine::LookupError&) {
      // Clears the picture, as otherwise the one from the previous soldier would stay beside the
      // new name.
      soldierImage->sprite = nullptr;
    }
  }
  if (soldierName) soldierName->text = engine::EnumName(soldier);
  // Reset before the setter is looked up, so a kind without a setter does not inherit the form of
  // the last opening.
  _upgradeForm = false;
  if (UISoldierInfoSetter* setter = SetterFor(soldier)) {
    setter->SetProperties(data, level, type);
    // The same test as in SetProperties, so the flag tells which form was really filled: an
    // upgrade request at the last level leaves it false.
    _upgradeForm = type == UISoldierInfoPanelType::SoldierUpgrade && Getter::HasNextLevel(data, level);
  }
  // Written in both forms, so the information form also tells the price and time of the next
  // research. At the last level both texts become empty, which wipes those of the previous
  // soldier.
  if (soldierLaboratoryUpgradeButtonPriceText)
    soldierLaboratoryUpgradeButtonPriceText->text = Getter::GetCostData(data, level);
  if (upgradeTime) upgradeTime->text = Getter::GetUpgradeTime(data, level);
  // Only the upgrade form offers the research.
  if (upgradeButton)
    upgradeButton->gameObject()->SetActive(type == UISoldierInfoPanelType::SoldierUpgrade &&
                                           Getter::HasNextLevel(data, level));
  // Panels already closed are left out, so ClosePanel will not open them. If a second soldier is
  // opened without closing first, the covered panels are inactive by then and are not noted twice.
  for (engine::GameObject* go : coveredPanels)
    if (go && go->activeSelf()) {
      go->SetActive(false);
      _covered.push_back(go);
    }
  // Shown last, once the texts, picture and rows all belong to the new soldier.
  if (panel) panel->SetActive(true);
}

// Announces the kind and changes nothing itself; the panel stays open until
// OnLaboratorySoldierResearchStart arrives.
void UISoldierInfoPanelController::SoldierLaboratoryUpgradeButtonHandler() {
  if (_armyActionManager) _armyActionManager->OnLaboratoryUpgradeButtonClickAction.Invoke(_barracksSoldier);
}

// --- the placeholder panel ---

namespace {

using engine::ui::RectTransform;

RectTransform* Rect(engine::GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

// The middle of the top row. Rows are 30 high and 32 apart, which leaves a gap of 2; row 3, for
// instance, lies at 165 - 96 = 69.
constexpr float kFirstRow = 165;
constexpr float kRowStep = 32;

// The setter's rows, stacked from the top; hidden until an opening shows them.
void MakeRows(engine::Transform* page, const std::string& name, UISoldierInfoSetter& setter,
              std::vector<engine::GameObject*>& all) {
  const auto& rows = setter.Rows();
  for (size_t i = 0; i < rows.size(); ++i) {
    const float y = kFirstRow - kRowStep * static_cast<float>(i);
    engine::GameObject* row = PlaceUIObject(page, name + "Row" + std::to_string(i), {500, 30}, {0, y});
    MakeLabel(row->transform(), "Label", UISoldierInfoRowLabel(rows[i].row), 18, {240, 30}, {-125, 0},
              engine::ui::TextAnchor::MiddleRight);
    // Appended in the order of the table, which is what lets Fill match texts to rows by index.
    // Running this twice for one setter would add labels past the end of its table, and Fill would
    // never write them.
    setter.texts.push_back(
        MakeLabel(row->transform(), "Value", "", 18, {240, 30}, {135, 0}, engine::ui::TextAnchor::MiddleLeft));
    row->SetActive(false);
    // Each row goes into two lists: the setter's own, used to show it, and the common one, used by
    // CloseAllObjects to hide it. A row left out of the second would stay on screen for the next
    // kind.
    setter.Objects().push_back(row);
    all.push_back(row);
  }
}

}  // namespace

UISoldierInfoPanelController* UISoldierInfoPanelController::CreateOn(engine::GameObject* canvas) {
  engine::GameObject* root = engine::ui::CreateUIObject("SoldierInfo", canvas->transform());
  // Stretches the root over the canvas, so the panel is placed relative to the whole screen area.
  Rect(root)->setAnchorMin({0, 0});
  Rect(root)->setAnchorMax({1, 1});
  Rect(root)->setSizeDelta({0, 0});
  auto* controller = root->AddComponent<UISoldierInfoPanelController>();

  engine::GameObject* panel = PlaceUIObject(root->transform(), "SoldierInfoPanel", {560, 540}, {0, -60});
  // Hidden before anything is put in it, so the half-built panel is never shown;
  // SoldierInfoPanelClicked turns it on.
  panel->SetActive(false);
  panel->AddComponent<engine::ui::Image>()->color = kPanelColor;
  controller->panel = panel;
  engine::Transform* page = panel->transform();
  controller->soldierName = MakeLabel(page, "Name", "", 26, {300, 36}, {40, 235});
  auto* picture = PlaceUIObject(page, "Picture", {90, 70}, {-200, 220})->AddComponent<engine::ui::Image>();
  picture->color = {0.45f, 0.6f, 0.85f, 1};
  picture->preserveAspect = true;
  picture->raycastTarget = false;
  controller->soldierImage = picture;

  // The setters were made in the controller's constructor, so they exist by now. Each gets a full
  // set of rows at the same place, and an opening shows one set.
  MakeRows(page, "Standard", *controller->standardSoldierInfo, controller->soldierInfoObjects);
  MakeRows(page, "Favorite", *controller->favoriteTargetSoldierInfo, controller->soldierInfoObjects);
  MakeRows(page, "Healer", *controller->healerSoldierInfo, controller->soldierInfoObjects);
  MakeRows(page, "Goblin", *controller->goblinSoldierInfo, controller->soldierInfoObjects);
  MakeRows(page, "WallBreaker", *controller->wallBreakerSoldierInfo, controller->soldierInfoObjects);
  MakeRows(page, "HeadHunter", *controller->headHunterSoldierInfo, controller->soldierInfoObjects);
  MakeRows(page, "Witch", *controller->witchSoldierInfo, controller->soldierInfoObjects);
  MakeRows(page, "Golem", *controller->golemSoldierInfo, controller->soldierInfoObjects);

  // Placed below the room for ten rows, so it stays clear of the longest table.
  MakeLabel(page, "PriceLabel", "Research price (elixir)", 18, {240, 30}, {-125, -160},
            engine::ui::TextAnchor::MiddleRight);
  controller->soldierLaboratoryUpgradeButtonPriceText =
      MakeLabel(page, "Price", "", 18, {240, 30}, {135, -160}, engine::ui::TextAnchor::MiddleLeft);
  MakeLabel(page, "TimeLabel", "Research time", 18, {240, 30}, {-125, -192}, engine::ui::TextAnchor::MiddleRight);
  controller->upgradeTime = MakeLabel(page, "Time", "", 18, {240, 30}, {135, -192}, engine::ui::TextAnchor::MiddleLeft);
  controller->upgradeButton =
      MakeLabelledButton(page, "ResearchButton", "Research", {140, 40}, {-90, -235}, kPanelButton);
  controller->closeButton = MakeLabelledButton(page, "CloseButton", "Close", {140, 40}, {90, -235}, kPanelButton);
  // The buttons did not exist when the component was added, so an Awake that ran then found
  // nothing to wire. This call connects them without waiting for Construct.
  controller->Listen();
  return controller;
}

}  // namespace InGameUI
