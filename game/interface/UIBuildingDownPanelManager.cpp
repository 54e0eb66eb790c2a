/*
 * Runs the bar that offers actions for one selected building. Hub events subscribed in Construct
 * lead to OpenBuildingPanel, which chooses the visible buttons, keeps the building in a weak
 * reference and spreads the row out. Button clicks bound in Awake fetch that building again
 * through Current, then either raise a hub request or, for finish and cancel, change the job, save
 * the map and redraw. Job-end events redraw the bar by calling OpenBuildingPanel again, so that
 * method has to set every button each time.
 */
#include "game/interface/UIBuildingDownPanelManager.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "engine/core/Console.h"
#include "engine/platform/Assets.h"
#include "engine/render/Sprite.h"
#include "game/core/notifications/ConstNotificationMessages.h"
#include "game/core/notifications/StaticNotificationSender.h"
#include "game/core/timers/GemPrice.h"
#include "game/data/DataPaths.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/data/dynamic/GemDataProvider.h"
#include "game/data/static/BuildingStaticData.h"
#include "game/data/types/BuildingKinds.h"
#include "game/data/types/BuildingTypeData.h"
#include "game/data/types/CurrencySpriteDataProvider.h"
#include "game/interface/services/UIWidgets.h"
#include "game/village/builders/VillageWorkerSystemManager.h"
#include "game/village/buildings/BaseBuildingUpgrade.h"
#include "game/village/buildings/BuildingSharedData.h"
#include "game/village/buildings/VillageBuilding.h"
#include "game/village/economy/CancelRefund.h"
#include "game/village/economy/VillageCurrencyManager.h"
#include "game/village/hubs/InVillageBuildingsUpgradeAction.h"
#include "game/village/hubs/UIBuildingButtonActionManager.h"
#include "game/village/hubs/UIButtonActionManager.h"
#include "game/village/input/VillageBuildingInputReader.h"
#include "game/village/map/GameGrid.h"

namespace InGameUI {

using Global::Data::BuildingCategory;
using InVillage::UIBuildingPanelType;
using Notification::ConstNotificationMessages;

namespace {
// Without a sender instance the message is dropped silently.
void Notify(const std::string& message) {
  if (auto* sender = Core::StaticNotificationSender::Instance()) sender->MessageSender(message);
}

// A building with no dynamic record reports id 0.
int UniqueIdOf(const UIBuildingDownPanelManager::SharedData& sharedData) {
  return sharedData.DynamicData ? sharedData.DynamicData->commonContent.uniqueId : 0;
}

// Reads the upgrade part's flag as it stands. Unlike IsInUpgradeProcess, which can end an upgrade
// whose time is out, this check changes nothing.
bool UpgradePartRuns(const UIBuildingDownPanelManager::SharedData& sharedData) {
  return sharedData.BuildingUpgrade && sharedData.BuildingUpgrade->IsInUpgradeProcess;
}
}  // namespace

// Only 1 takes the singular: 1 gives "Finish (1 gem)", while 0 and 12 give "gems".
std::string GemFinishLabel(int gems) { return "Finish (" + std::to_string(gems) + (gems == 1 ? " gem)" : " gems)"); }

// Both queries write the same seconds variable, and the upgrade is asked second, so its price
// replaces the construction's if both report running. With neither running the price stays 0.
RunningJobPrice PriceRunningJob(InVillage::Buildings::BuildingSharedData& shared) {
  RunningJobPrice price;
  int left = 0;
  price.building = shared.IsInBuildProcess(left);
  if (price.building) price.gems = Core::GemPriceForSeconds(left);
  price.upgrading = shared.IsInUpgradeProcess(left);
  if (price.upgrading) price.gems = Core::GemPriceForSeconds(left);
  return price;
}

void UIBuildingDownPanelManager::Construct(InVillage::UIBuildingButtonActionManager* uiBuildingButtonActionManager,
                                           InVillage::UIButtonActionManager* uiButtonActionManager,
                                           Global::Data::GameDataContainer* gameDataContainer,
                                           InVillage::InVillageBuildingsUpgradeAction* inVillageBuildingsUpgradeAction,
                                           InVillage::VillageCurrencyManager* villageCurrencyManager,
                                           InVillage::VillageWorkerSystemManager* villageWorkerSystemManager,
                                           InVillage::Map::GameGrid* gameGrid) {
  // Construct may run more than once. Dropping the earlier subscriptions first keeps one event
  // from calling a handler twice. Button subscriptions belong to Awake and stay.
  Unsubscribe();
  _uiBuildingButtonActionManager = uiBuildingButtonActionManager;
  _uiButtonActionManager = uiButtonActionManager;
  _inVillageBuildingsUpgradeAction = inVillageBuildingsUpgradeAction;
  _villageCurrencyManager = villageCurrencyManager;
  _villageWorkerSystemManager = villageWorkerSystemManager;
  _gameGrid = gameGrid;
  // Both providers are kept as weak references, so each use has to fetch and check them again. A
  // null container leaves them empty.
  _gemDataProvider = gameDataContainer ? gameDataContainer->gemDataProvider : nullptr;
  _buildingDynamicDataProvider = gameDataContainer ? gameDataContainer->userBuildingDynamicDataProvider : nullptr;
  // The bar raises this event itself when a construction is finished for gems, so its own click
  // comes back through this subscription and redraws it.
  if (_inVillageBuildingsUpgradeAction)
    _subscriptions.push_back(_inVillageBuildingsUpgradeAction->OnBuildingGemEndAction.Add(
        [this](int uniqueId) { OnBuildingGemEndActionHandler(uniqueId); }));
  if (_uiBuildingButtonActionManager) {
    _subscriptions.push_back(
        _uiBuildingButtonActionManager->OnOpenBuildingDownPanel.Add([this](SharedData* d) { OpenBuildingPanel(d); }));
    _subscriptions.push_back(
        _uiBuildingButtonActionManager->OnCloseBuildingDownPanel.Add([this] { CloseBuildingPanel(); }));
  }
  // Whatever panel opens, the bar goes.
  if (_uiButtonActionManager)
    _subscriptions.push_back(
        _uiButtonActionManager->OnPanelOpenButtonClick.Add([this](InVillage::UIPanelEnum) { CloseBuildingPanel(); }));
  // These two events name a kind and not a single building, so their handlers compare category and
  // type with what the bar shows.
  if (_inVillageBuildingsUpgradeAction) {
    _subscriptions.push_back(_inVillageBuildingsUpgradeAction->OnBuildingUpgradeEndAction.Add(
        [this](BuildingCategory category, int type, int) { OnBuildingUpgradeEndHandler(category, type); }));
    _subscriptions.push_back(_inVillageBuildingsUpgradeAction->OnBuildingBuildEndAction.Add(
        [this](BuildingCategory category, int type) { OnBuildingBuildEndHandler(category, type); }));
  }
}

// Dropping the handles is the whole of unsubscribing. The callbacks capture this, so they must not
// outlive the component.
void UIBuildingDownPanelManager::Unsubscribe() { _subscriptions.clear(); }

// Binds each button to its handler through one table of member pointers. A button that is still
// null here gets no binding.
void UIBuildingDownPanelManager::Awake() {
  const std::pair<engine::ui::Button*, void (UIBuildingDownPanelManager::*)()> bindings[] = {
      {infoButton, &UIBuildingDownPanelManager::InfoButtonOnClick},
      {upgradeButton, &UIBuildingDownPanelManager::UpgradeButtonOnClick},
      {barracksButton, &UIBuildingDownPanelManager::BarracksButtonOnClick},
      {laboratoryButton, &UIBuildingDownPanelManager::LaboratoryButtonOnClick},
      {armyButton, &UIBuildingDownPanelManager::ArmyButtonOnClick},
      {collectButton, &UIBuildingDownPanelManager::CollectButtonOnClick},
      {removeButton, &UIBuildingDownPanelManager::RemoveButtonOnClick},
      {closeRemoveButton, &UIBuildingDownPanelManager::CloseRemoveButtonOnClick},
      {upgradeEndButton, &UIBuildingDownPanelManager::UpgradeEndButtonOnClick},
      {upgradeCancelButton, &UIBuildingDownPanelManager::UpgradeCancelButtonOnClick},
      {deckButton, &UIBuildingDownPanelManager::DeckButtonOnClick},
  };
  // The handler pointer is captured by value because the table is a local that ends with this
  // method, while the callbacks stay for later clicks.
  for (const auto& [button, handler] : bindings)
    if (button) _buttonSubscriptions.push_back(button->onClick.Add([this, handler] { (this->*handler)(); }));
}

// Only the hub events go. Subscriptions are added in Construct alone, so the bar hears the hubs
// again only after another Construct call.
void UIBuildingDownPanelManager::OnDisable() { Unsubscribe(); }

void UIBuildingDownPanelManager::OnDestroy() { Unsubscribe(); }

// Looks at the panel's own active flag, so a hidden parent does not count as closed.
bool UIBuildingDownPanelManager::IsOpen() const { return panel && panel->activeSelf(); }

// The weak reference turns null once the building is gone. The destroy check also covers the time
// between the request and the actual destruction. Callers must expect null on every click.
UIBuildingDownPanelManager::SharedData* UIBuildingDownPanelManager::Current() const {
  InVillage::Buildings::VillageBuilding* building = _building.get();
  return building && !building->gameObject()->IsDestroyRequested() ? building->SharedData() : nullptr;
}

void UIBuildingDownPanelManager::ShowButton(engine::ui::Button* button, bool show) {
  if (button) button->gameObject()->SetActive(show);
}

// The button's active flag is the only record of what is visible; the layout and the gem label
// both read it back from here.
bool UIBuildingDownPanelManager::Shown(const engine::ui::Button* button) {
  return button && button->gameObject()->activeSelf();
}

// The same eleven buttons are listed in Awake and LayOutButtons and set one by one in
// OpenBuildingPanel. A new button has to be added in all four places, or it stays visible for the
// wrong building or never gets a position.
void UIBuildingDownPanelManager::HideAllButtons() {
  for (engine::ui::Button* button :
       {infoButton, upgradeButton, barracksButton, laboratoryButton, armyButton, collectButton, removeButton,
        closeRemoveButton, upgradeEndButton, upgradeCancelButton, deckButton})
    ShowButton(button, false);
}

// Serves both the first opening and every later redraw. Missing shared data, building or type data
// returns before anything changes, so the bar keeps its previous state.
void UIBuildingDownPanelManager::OpenBuildingPanel(SharedData* sharedData) {
  if (!sharedData || !sharedData->VillageBuilding || !sharedData->TypeData) return;
  const auto* type = sharedData->TypeData;
  if (panel) panel->SetActive(true);
  // Obstacles branch off before the list lookup, so they need no entry in the authored list.
  if (type->category == BuildingCategory::Obstacle) {
    OpenObstacle(sharedData);
    LayOutButtons();
    return;
  }
  if (buildingNameAndLevelText) {
    // A building without a dynamic record is titled as level 1.
    const int level = sharedData->DynamicData ? sharedData->DynamicData->commonContent.level : 1;
    // A hut has one level: its plain name.
    buildingNameAndLevelText->text = type->category == BuildingCategory::Uniques
                                         ? type->buildingName
                                         : type->buildingName + " (Level " + std::to_string(level) + ")";
  }
  // The lookup goes by the type's id, and the first matching entry wins.
  UIBuildingDownPanelButtonListData* entry = nullptr;
  for (auto& candidate : uiBuildingDownPanelButtonListData)
    if (candidate.IsMatchedID(type->id)) {
      entry = &candidate;
      break;
    }
  // The panel is already active and the title already written, so such a kind shows a bar with its
  // name alone.
  if (!entry) {
    engine::Debug::LogError("Non match found button list data to building type id " + std::to_string(type->id), this);
    // Nothing of the previous building stays live under this title.
    _building.reset();
    HideAllButtons();
    return;
  }
  _building = sharedData->VillageBuilding;
  // Taken by reference: upgradeEnd and upgrade, written below, stay in the entry and are computed
  // afresh at each opening. The other flags are only read and keep their authored values.
  UIBuildingDownPanelButtonListDataContent& content = entry->GetContent();
  // An upgrade found over here ends in the query; the buttons then show the idle building.
  int upgradeLeft = 0;
  int buildLeft = 0;
  // The two jobs get separate seconds variables, because the label below has to pick the one that
  // belongs to the running job.
  const bool upgrading = sharedData->IsInUpgradeProcess(upgradeLeft);
  const bool building = sharedData->IsInBuildProcess(buildLeft);
  // These two flags are exact opposites: a running job of either sort turns the finish on and the
  // upgrade off.
  content.upgradeEnd = upgrading || building;
  content.upgrade = !content.upgradeEnd;

  ShowButton(infoButton, content.info);
  // Being idle is not enough. The building also needs an upgrade part, that part's own flag must
  // be off, and Uniques are left out because they have a single level.
  ShowButton(upgradeButton, content.upgrade && sharedData->BuildingUpgrade && !UpgradePartRuns(*sharedData) &&
                                type->category != BuildingCategory::Uniques);
  ShowButton(barracksButton, content.barracks);
  ShowButton(laboratoryButton, content.laboratory);
  ShowButton(armyButton, content.army);
  ShowButton(collectButton, content.collect);
  ShowButton(upgradeEndButton, content.upgradeEnd);
  // The negated upgrade flag equals upgradeEnd, so cancel and finish appear and vanish together.
  // It reads the flag and not the upgrade button, which may be hidden for other reasons.
  ShowButton(upgradeCancelButton, !content.upgrade);
  ShowButton(deckButton, content.deck);
  // The bar may have shown an obstacle just before, so its two buttons are switched off here.
  ShowButton(removeButton, false);
  ShowButton(closeRemoveButton, false);

  // The label is priced at opening, while the click prices the job again. What is charged
  // therefore follows the time of the click and not the text.
  if (Shown(upgradeEndButton) && gemCountText)
    gemCountText->text = GemFinishLabel(Core::GemPriceForSeconds(building ? buildLeft : upgradeLeft));
  if (content.collect && collectIcon && currencySpriteDataProvider) {
    // Type numbers only have meaning within their category, so the category is compared before the
    // number. Any collecting building other than the gold collector gets the elixir icon.
    const bool gold = type->category == BuildingCategory::Resources &&
                      type->type == static_cast<int>(Global::Data::BuildingResources::GoldCollector);
    collectIcon->sprite = engine::Sprite::Get(currencySpriteDataProvider->GetSprite(
        gold ? Global::Data::CurrencyType::Gold : Global::Data::CurrencyType::Elixir));
  }
  // Has to come last, since it places just those buttons that are active by now.
  LayOutButtons();
}

// The caller has already checked the building and type data, and lays the buttons out afterwards.
// Hiding everything first is what leaves the ruined tower with a name and no buttons.
void UIBuildingDownPanelManager::OpenObstacle(SharedData* sharedData) {
  const auto* type = sharedData->TypeData;
  _building = sharedData->VillageBuilding;
  HideAllButtons();
  if (type->type != kRuinedTowerType) {
    // Exactly one of the pair is visible, depending on whether a removal is running.
    ShowButton(removeButton, !sharedData->IsRemoving);
    ShowButton(closeRemoveButton, sharedData->IsRemoving);
    if (sharedData->StaticData) {
      // Within the obstacle category the type number is the obstacle enum's value, so it can be
      // cast to look the cost up.
      const auto cost = sharedData->StaticData->obstacleBuildingStaticData.GetCostData(
          static_cast<Global::Data::BuildingObstacle>(type->type));
      if (obstacleRemoveAmountText) obstacleRemoveAmountText->text = std::to_string(cost.cost);
      if (obstacleRemoveCostIcon && currencySpriteDataProvider)
        obstacleRemoveCostIcon->sprite = engine::Sprite::Get(currencySpriteDataProvider->GetSprite(cost.currencyType));
    }
  }
  if (buildingNameAndLevelText) buildingNameAndLevelText->text = type->buildingName;
}

// Several buildings can share a category and type, so a match does not prove that the shown one
// finished. A needless redraw changes nothing, as the bar is rebuilt from current data.
bool UIBuildingDownPanelManager::ShowsKind(BuildingCategory category, int type) const {
  const SharedData* current = Current();
  return current && current->TypeData && IsOpen() && current->TypeData->category == category &&
         current->TypeData->type == type;
}

// Asking for a visible info button leaves out obstacles and kinds without an entry, where every
// ordinary button is hidden.
void UIBuildingDownPanelManager::OnBuildingUpgradeEndHandler(BuildingCategory category, int type) {
  if (ShowsKind(category, type) && Shown(infoButton)) OpenBuildingPanel(Current());
}

void UIBuildingDownPanelManager::OnBuildingBuildEndHandler(BuildingCategory category, int type) {
  if (ShowsKind(category, type)) OpenBuildingPanel(Current());
}

// This event carries a unique id, so only the very building on the bar triggers the redraw.
void UIBuildingDownPanelManager::OnBuildingGemEndActionHandler(int uniqueId) {
  SharedData* current = Current();
  if (current && IsOpen() && UniqueIdOf(*current) == uniqueId) OpenBuildingPanel(current);
}

// Can be called repeatedly, as several events lead here. Resetting the reference makes Current
// return null, so a late click on a building action finds nothing to act on.
void UIBuildingDownPanelManager::CloseBuildingPanel() {
  if (buildingNameAndLevelText) buildingNameAndLevelText->text.clear();
  HideAllButtons();
  _building.reset();
  if (panel) panel->SetActive(false);
}

void UIBuildingDownPanelManager::InfoButtonOnClick() {
  SharedData* current = Current();
  if (!current || !_uiBuildingButtonActionManager) return;
  _uiBuildingButtonActionManager->OnOpenBuildingPanel.Invoke(
      current, UpgradePartRuns(*current) ? UIBuildingPanelType::Process : UIBuildingPanelType::Info);
}

// A bar drawn during an upgrade hides this button. The flag is read again here for an upgrade that
// began after the last draw.
void UIBuildingDownPanelManager::UpgradeButtonOnClick() {
  SharedData* current = Current();
  if (!current || !_uiBuildingButtonActionManager) return;
  _uiBuildingButtonActionManager->OnOpenBuildingPanel.Invoke(
      current, UpgradePartRuns(*current) ? UIBuildingPanelType::Process : UIBuildingPanelType::Upgrade);
}

// The bar does not close itself on this request or the next two; it waits for the hub events that
// close it.
void UIBuildingDownPanelManager::BarracksButtonOnClick() {
  if (SharedData* current = Current(); current && _uiBuildingButtonActionManager)
    _uiBuildingButtonActionManager->OnOpenBarracksPanel.Invoke(current);
}

void UIBuildingDownPanelManager::LaboratoryButtonOnClick() {
  if (SharedData* current = Current(); current && _uiBuildingButtonActionManager)
    _uiBuildingButtonActionManager->OnOpenLaboratoryPanel.Invoke(current);
}

void UIBuildingDownPanelManager::ArmyButtonOnClick() {
  if (SharedData* current = Current(); current && _uiBuildingButtonActionManager)
    _uiBuildingButtonActionManager->OnOpenArmyCampPanel.Invoke(current);
}

// Collecting goes straight to the building's input reader and not through a hub.
void UIBuildingDownPanelManager::CollectButtonOnClick() {
  if (SharedData* current = Current(); current && current->InputReader) current->InputReader->OnCollect();
}

// Needs no selected building. It raises the same event that Construct ties to CloseBuildingPanel,
// so opening the deck also closes the bar.
void UIBuildingDownPanelManager::DeckButtonOnClick() {
  if (_uiButtonActionManager) _uiButtonActionManager->OnPanelOpenButtonClick.Invoke(InVillage::UIPanelEnum::Deck);
}

// Only raises the request. The swap to the cancel-removal button comes with the next opening, when
// IsRemoving is read again.
void UIBuildingDownPanelManager::RemoveButtonOnClick() {
  if (SharedData* current = Current(); current && _uiBuildingButtonActionManager)
    _uiBuildingButtonActionManager->OnRemoveObstacleClick.Invoke(current);
}

void UIBuildingDownPanelManager::CloseRemoveButtonOnClick() {
  if (SharedData* current = Current(); current && _uiBuildingButtonActionManager)
    _uiBuildingButtonActionManager->OnCloseRemoveObstacleClick.Invoke(current);
}

// The order is price, pay, end the job, save, redraw. Paying before ending means that a refused
// payment leaves the job running untouched.
void UIBuildingDownPanelManager::UpgradeEndButtonOnClick() {
  SharedData* current = Current();
  if (!current) return;
  // Priced from the seconds left at the click.
  const auto [building, upgrading, price] = PriceRunningJob(*current);
  // Pricing can itself end an upgrade whose time ran out just before the click, so both flags may
  // be false although the button was visible.
  if (!building && !upgrading) {
    // Ended meanwhile: nothing to pay for; the query wrote what it ended.
    WriteMap();
    OpenBuildingPanel(current);
    return;
  }
  Global::Data::GemDataProvider* gems = _gemDataProvider.get();
  // TrySpendGem both checks and takes the gems. A missing gem provider counts as a failed payment
  // and shows the same message.
  if (!gems || !gems->TrySpendGem(price)) {
    Notify(ConstNotificationMessages::YOU_HAVE_NOT_ENOUGH_GEM);
    return;
  }
  // The upgrade goes first here as well, matching PriceRunningJob, which charges for the upgrade
  // when both run.
  if (upgrading) {
    if (current->BuildingUpgrade) current->BuildingUpgrade->UpgradeEnd();
  } else if (_inVillageBuildingsUpgradeAction) {
    // The construction runner ends it and announces the end, once; the bar
    // reopens on the announcement.
    _inVillageBuildingsUpgradeAction->OnBuildingGemEndAction.Invoke(UniqueIdOf(*current));
  }
  WriteMap();
  // Ending the job calls out to other code that may remove the building or close the bar, so the
  // building is fetched afresh and the earlier pointer is not reused.
  if (SharedData* still = Current()) OpenBuildingPanel(still);
}

void UIBuildingDownPanelManager::UpgradeCancelButtonOnClick() {
  SharedData* current = Current();
  if (!current || !current->TypeData) return;
  // Copied now because cancelling a construction takes the building away, and the event at the end
  // still needs its kind.
  const BuildingCategory category = current->TypeData->category;
  const int type = current->TypeData->type;
  // Construction is checked before upgrade, since the two refund different prices and only a
  // cancelled construction removes the building.
  if (current->IsInBuildProcess()) {
    CancelConstruction(current);
  } else if (UpgradePartRuns(*current)) {
    // The refund is based on the next level's cost, the level this upgrade was heading for, and is
    // paid before the upgrade state is cancelled. UpgradePartRuns has already proved that
    // BuildingUpgrade is not null.
    InVillage::CancelRefund::ReturnHalf(_villageCurrencyManager,
                                        current->GetNextLevelCommonStaticData().costStaticData);
    current->BuildingUpgrade->UpgradeCancel();
    WriteMap();
    OpenBuildingPanel(current);
  } else {
    // Nothing was running, so nothing is refunded and no cancel event goes out.
    return;
  }
  // Cancelled constructions and cancelled upgrades are announced through this one event.
  if (_inVillageBuildingsUpgradeAction)
    _inVillageBuildingsUpgradeAction->OnBuildingUpgradeCancelAction.Invoke(category, type);
}

// Refunds from the building's own cost data, as there is no next level involved. Everything that
// reads the shared data happens before the building itself is told to go.
void UIBuildingDownPanelManager::CancelConstruction(SharedData* sharedData) {
  InVillage::CancelRefund::ReturnHalf(_villageCurrencyManager, sharedData->CommonContentStaticData.costStaticData);
  // A local copy, because the record is still needed for its position after it has left the map's
  // list.
  const auto record = sharedData->DynamicData;
  if (auto* provider = _buildingDynamicDataProvider.get(); provider && record) {
    // This record and no other: a saved trap may share its cell.
    auto& list = *provider->BuildingMapData().content;
    // The comparison is on the record handle itself. If the record is not in the list, the list
    // stays as it was.
    list.erase(std::remove(list.begin(), list.end(), record), list.end());
  }
  // Saved only after the record is out; saving earlier would keep the cancelled building in the
  // map.
  WriteMap();
  if (_gameGrid && record && sharedData->TypeData)
    _gameGrid->DemolishProcess(record->commonContent.GetMidPoint(), sharedData->TypeData->scale);
  // The worker is found by the building's unique id, so this has to come while the shared data can
  // still be read.
  if (_villageWorkerSystemManager) _villageWorkerSystemManager->FinishWorkerJobForBuild(UniqueIdOf(*sharedData));
  // The last use of the shared data: the building goes with this call.
  if (sharedData->VillageBuilding) sharedData->VillageBuilding->CancelBuildForNewBuild();
  CloseBuildingPanel();
}

// The provider's method is named for upgrades, but it serves here after finished jobs and
// cancelled constructions too. If the provider is gone, the save is skipped.
void UIBuildingDownPanelManager::WriteMap() {
  // Records change in place; the map is saved only when told.
  if (auto* provider = _buildingDynamicDataProvider.get()) provider->OnBuildingUpgrade();
}

// Centres the visible buttons as one row. Two buttons 110 wide give a width of 236 with a gap
// after each; the row starts at -(236 - 8) / 2 = -114, and the buttons' centres land on -59 and
// 59.
void UIBuildingDownPanelManager::LayOutButtons() {
  constexpr float kGap = 8;
  // The order of this list is the order on screen, from left to right.
  std::vector<engine::ui::Button*> shown;
  for (engine::ui::Button* button :
       {infoButton, upgradeButton, barracksButton, laboratoryButton, armyButton, collectButton, deckButton,
        removeButton, closeRemoveButton, upgradeEndButton, upgradeCancelButton})
    if (Shown(button)) shown.push_back(button);
  float width = 0;
  for (engine::ui::Button* button : shown)
    width += static_cast<engine::ui::RectTransform*>(button->transform())->sizeDelta().x + kGap;
  // Each button added a gap, so the one after the last button is taken off before halving. With no
  // buttons shown, both loops do nothing.
  float x = -(width - kGap) / 2;
  for (engine::ui::Button* button : shown) {
    auto* rect = static_cast<engine::ui::RectTransform*>(button->transform());
    const float w = rect->sizeDelta().x;
    // Positions refer to the button's middle, hence the added half width. Only x changes; y keeps
    // the row height given in CreateOn.
    rect->setAnchoredPosition({x + w / 2, rect->anchoredPosition().y});
    x += w + kGap;
  }
}

// Builds the objects and fills the authored fields in code. Hubs and data providers are not set
// here; they come with Construct. The canvas must not be null.
UIBuildingDownPanelManager* UIBuildingDownPanelManager::CreateOn(engine::GameObject* canvas) {
  engine::GameObject* root = engine::ui::CreateUIObject("BuildingDownPanel", canvas->transform());
  auto* rootRect = static_cast<engine::ui::RectTransform*>(root->transform());
  // Anchors at opposite corners with a zero size delta make the root fill the canvas.
  rootRect->setAnchorMin({0, 0});
  rootRect->setAnchorMax({1, 1});
  rootRect->setSizeDelta({0, 0});
  auto* manager = root->AddComponent<UIBuildingDownPanelManager>();
  // The list's type has to be known before the load on the next line. If the load finds nothing,
  // the list stays empty and every building other than an obstacle takes the error branch of
  // OpenBuildingPanel.
  RegisterBuildingDownPanelButtonListType();
  if (auto* list =
          engine::Resources::Load<UIBuildingDownPanelButtonList>(UIBuildingDownPanelButtonListPaths::ButtonListPath))
    manager->uiBuildingDownPanelButtonListData = list->entries;
  manager->currencySpriteDataProvider = engine::Resources::Load<Global::Data::CurrencySpriteDataProvider>(
      Global::Data::DataPaths::CurrencySpriteDataProviderPath);

  engine::GameObject* panel = engine::ui::CreateUIObject("Bar", root->transform());
  auto* rect = static_cast<engine::ui::RectTransform*>(panel->transform());
  // Anchor and pivot both sit at the bottom centre, so the bar stays centred at any canvas width
  // with its lower edge 12 units above the bottom.
  rect->setAnchorMin({0.5f, 0});
  rect->setAnchorMax({0.5f, 0});
  rect->setPivot({0.5f, 0});
  rect->setSizeDelta({760, 110});
  rect->setAnchoredPosition({0, 12});
  panel->AddComponent<engine::ui::Image>()->color = kPanelColor;
  manager->panel = panel;

  engine::GameObject* titleObject = engine::ui::CreateUIObject("Title", panel->transform());
  auto* titleRect = static_cast<engine::ui::RectTransform*>(titleObject->transform());
  titleRect->setSizeDelta({740, 30});
  titleRect->setAnchoredPosition({0, 30});
  manager->buildingNameAndLevelText = titleObject->AddComponent<engine::ui::Text>();
  manager->buildingNameAndLevelText->fontSize = 20;
  manager->buildingNameAndLevelText->color = kPanelInk;
  manager->buildingNameAndLevelText->alignment = engine::ui::TextAnchor::MiddleCenter;
  manager->buildingNameAndLevelText->raycastTarget = false;

  const engine::Color gem(0.45f, 0.85f, 0.45f, 1);
  const engine::Color cancel(0.85f, 0.35f, 0.3f, 1);
  const engine::Vector2 size{110, 44};
  // Every button starts at x 0, one on top of another; LayOutButtons spreads the visible ones at
  // each opening.
  const engine::Vector2 row{0, -20};
  engine::Transform* parent = panel->transform();
  manager->infoButton = MakeLabelledButton(parent, "Info", "Info", size, row, kPanelButton);
  manager->upgradeButton = MakeLabelledButton(parent, "Upgrade", "Upgrade", size, row, kPanelButton);
  manager->barracksButton = MakeLabelledButton(parent, "Barracks", "Train", size, row, kPanelButton);
  manager->laboratoryButton = MakeLabelledButton(parent, "Laboratory", "Research", size, row, kPanelButton);
  manager->armyButton = MakeLabelledButton(parent, "Army", "Army", size, row, kPanelButton);
  manager->deckButton = MakeLabelledButton(parent, "Deck", "Deck", size, row, kPanelButton);

  // "Collect" on the left, the currency's icon on the right.
  manager->collectButton = MakeLabelledButton(parent, "Collect", "Collect", {140, 44}, row, kPanelButton);
  auto* collectLabel = static_cast<engine::ui::RectTransform*>(
      manager->collectButton->GetComponentInChildren<engine::ui::Text>()->transform());
  // The label's anchored area ends at 0.72 of 140, about 101 units, which leaves about 39 for the
  // 30-unit icon.
  collectLabel->setAnchorMax({0.72f, 1});
  engine::GameObject* collectIcon = engine::ui::CreateUIObject("CollectIcon", manager->collectButton->transform());
  auto* collectIconRect = static_cast<engine::ui::RectTransform*>(collectIcon->transform());
  collectIconRect->setSizeDelta({30, 30});
  collectIconRect->setAnchoredPosition({46, 0});
  manager->collectIcon = collectIcon->AddComponent<engine::ui::Image>();
  manager->collectIcon->raycastTarget = false;

  // "Remove" on the left, the price and its currency on the right.
  manager->removeButton = MakeLabelledButton(parent, "RemoveObstacle", "Remove", {200, 44}, row, kPanelButton);
  auto* removeLabel = static_cast<engine::ui::RectTransform*>(
      manager->removeButton->GetComponentInChildren<engine::ui::Text>()->transform());
  // Half of the 200 units stays free for the 64-unit price and the 30-unit icon.
  removeLabel->setAnchorMax({0.5f, 1});
  engine::GameObject* amount = engine::ui::CreateUIObject("RemoveCost", manager->removeButton->transform());
  auto* amountRect = static_cast<engine::ui::RectTransform*>(amount->transform());
  amountRect->setSizeDelta({64, 40});
  amountRect->setAnchoredPosition({30, 0});
  manager->obstacleRemoveAmountText = amount->AddComponent<engine::ui::Text>();
  manager->obstacleRemoveAmountText->fontSize = 18;
  manager->obstacleRemoveAmountText->color = engine::Color(0, 0, 0, 1);
  manager->obstacleRemoveAmountText->alignment = engine::ui::TextAnchor::MiddleRight;
  manager->obstacleRemoveAmountText->raycastTarget = false;
  engine::GameObject* costIcon = engine::ui::CreateUIObject("RemoveCostIcon", manager->removeButton->transform());
  auto* costIconRect = static_cast<engine::ui::RectTransform*>(costIcon->transform());
  costIconRect->setSizeDelta({30, 30});
  costIconRect->setAnchoredPosition({80, 0});
  manager->obstacleRemoveCostIcon = costIcon->AddComponent<engine::ui::Image>();
  manager->obstacleRemoveCostIcon->raycastTarget = false;

  manager->closeRemoveButton =
      MakeLabelledButton(parent, "CancelRemoveObstacle", "Cancel removal", {170, 44}, row, kPanelButton);
  // The price of 1 is only a starting text; OpenBuildingPanel rewrites it before showing the
  // button.
  manager->upgradeEndButton = MakeLabelledButton(parent, "UpgradeEnd", GemFinishLabel(1), {190, 44}, row, gem);
  manager->gemCountText = manager->upgradeEndButton->GetComponentInChildren<engine::ui::Text>();
  manager->upgradeCancelButton = MakeLabelledButton(parent, "UpgradeCancel", "Cancel", size, row, cancel);
  // Has to follow the button assignments above, because HideAllButtons skips null fields.
  manager->HideAllButtons();
  panel->SetActive(false);
  return manager;
}

}  // namespace InGameUI
