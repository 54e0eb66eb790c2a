/*
 * Runs the research panel from the saved laboratory record: a non-empty date in it is what makes a
 * research count as running. Construct takes the services and subscribes, AssignLaboratory fills
 * the items through Initialize, and later events either rebuild the items' data or only ask them
 * to check their conditions again. A research start is recorded through WriteResearch; its end
 * clears the record, raises the soldier's level and refreshes the items. The last part builds the
 * panel in code, pairing each item with its kind by position in ResearchableSoldiers.
 */
#include "game/interface/UILaboratoryPanelManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Console.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/data/dynamic/SoldierDynamicDataProvider.h"
#include "game/data/static/SoldierStaticDataWriter.h"
#include "game/data/types/SoldierTypeData.h"
#include "game/data/types/SoldierTypeDataProvider.h"
#include "game/interface/UILaboratoryInfoPanelController.h"
#include "game/interface/UILaboratorySoldier.h"
#include "game/interface/UILaboratorySoldierResearchSystem.h"
#include "game/interface/services/UIWidgets.h"
#include "game/village/army/VillageLaboratory.h"
#include "game/village/economy/VillageCurrencyManager.h"
#include "game/village/buildings/BuildingSharedData.h"
#include "game/village/hubs/InVillageBuildingsUpgradeAction.h"
#include "game/village/hubs/UIArmyActionManager.h"
#include "game/village/hubs/UIBuildingButtonActionManager.h"
#include "game/village/hubs/UIButtonActionManager.h"
#include "game/village/hubs/UIPanelEnum.h"

namespace InGameUI {

using Global::Data::BarracksSoldier;
using InVillage::UIPanelEnum;

// The order matters beyond this list: Initialize matches the n-th collected item to the n-th kind,
// and CreateOn lays the items out in the same order. The list is built on the first call and
// shared afterwards.
const std::vector<BarracksSoldier>& UILaboratoryPanelManager::ResearchableSoldiers() {
  static const std::vector<BarracksSoldier> kinds{BarracksSoldier::Barbarian,   BarracksSoldier::Archer,
                                                  BarracksSoldier::Giant,       BarracksSoldier::Goblin,
                                                  BarracksSoldier::WallBreaker, BarracksSoldier::Wizard};
  return kinds;
}

bool UILaboratoryPanelManager::IsResearchable(BarracksSoldier soldier) {
  const auto& kinds = ResearchableSoldiers();
  return std::find(kinds.begin(), kinds.end(), soldier) != kinds.end();
}

void UILaboratoryPanelManager::Construct(InVillage::InVillageBuildingsUpgradeAction* inVillageBuildingsUpgradeAction,
                                         InVillage::UIBuildingButtonActionManager* uiBuildingButtonActionManager,
                                         InVillage::UIButtonActionManager* uiButtonActionManager,
                                         InVillage::VillageCurrencyManager* villageCurrencyManager,
                                         InVillage::UIArmyActionManager* armyActionManager,
                                         Global::Data::GameDataContainer* gameDataContainer) {
  _inVillageBuildingsUpgradeAction = inVillageBuildingsUpgradeAction;
  _uiBuildingButtonActionManager = uiBuildingButtonActionManager;
  _uiButtonActionManager = uiButtonActionManager;
  _villageCurrencyManager = villageCurrencyManager;
  _armyActionManager = armyActionManager;
  _gameDataContainer = gameDataContainer;
  if (gameDataContainer) {
    // Providers already set on the component win over the container's. The container may be null,
    // but the four services whose events are taken below are used directly and must be there.
    if (!buildingDynamicDataProvider) buildingDynamicDataProvider = gameDataContainer->userBuildingDynamicDataProvider;
    if (!soldierStaticData) soldierStaticData = gameDataContainer->soliderStaticDataProvider;
    if (!soldierDynamicDataProvider) soldierDynamicDataProvider = gameDataContainer->soldierDynamicDataProvider;
  }
  // Injected again, it listens once.
  _subscriptions.clear();
  // The items' data holds the barracks level, so a barracks upgrade rebuilds it. The laboratory
  // level is read live by LaboratoryLevel, so a laboratory upgrade needs only a new check.
  _subscriptions.push_back(inVillageBuildingsUpgradeAction->OnBarracksUpgradeEnd.Add([this](int) { Initialize(); }));
  _subscriptions.push_back(inVillageBuildingsUpgradeAction->OnLaboratoryUpgradeEnd.Add([this] { UpdateCondition(); }));
  _subscriptions.push_back(uiBuildingButtonActionManager->OnOpenLaboratoryPanel.Add(
      [this](InVillage::Buildings::BuildingSharedData*) { OnOpenLaboratoryPanelHandler(); }));
  _subscriptions.push_back(uiButtonActionManager->OnPanelOpenButtonClick.Add(
      [this](UIPanelEnum type) { OnPanelOpenButtonClickHandler(static_cast<int>(type)); }));
  _subscriptions.push_back(armyActionManager->OnLaboratorySoldierResearchStart.Add(
      [this](const InVillage::UILaboratorySoldierCreateData& data) { OnLaboratorySoldierResearchStartHandler(data); }));
  _subscriptions.push_back(armyActionManager->OnLaboratoryResearchDone.Add(
      [this](BarracksSoldier s) { OnLaboratoryResearchDoneHandler(s); }));
  CollectItems();
}

void UILaboratoryPanelManager::CollectItems() {
  _laboratorySoldiers.clear();
  if (!laboratorySoldierParent) return;
  // True takes in inactive items as well, which is needed because the panel is hidden while
  // CreateOn collects them.
  for (UILaboratorySoldier* item : laboratorySoldierParent->GetComponentsInChildren<UILaboratorySoldier>(true)) {
    // An item beyond the number of kinds would have no kind to show, so it is left out.
    if (_laboratorySoldiers.size() >= ResearchableSoldiers().size()) break;
    _laboratorySoldiers.push_back(item);
  }
}

void UILaboratoryPanelManager::AssignLaboratory(InVillage::Buildings::VillageLaboratory* villageLaboratory) {
  _villageLaboratory = villageLaboratory;
  Initialize();
}

void UILaboratoryPanelManager::ReleaseLaboratory(InVillage::Buildings::VillageLaboratory* villageLaboratory) {
  // If a new laboratory registered before the old one was destroyed, the old one's late release
  // must not remove the new one.
  if (_villageLaboratory == villageLaboratory) _villageLaboratory = nullptr;
}

bool UILaboratoryPanelManager::LaboratoryIsResearching() const {
  // Only the date decides; hasSoldier is not looked at, so a record with a kind but an empty date
  // counts as no research.
  return buildingDynamicDataProvider && !buildingDynamicDataProvider->LaboratoryContent().dateTime.empty();
}

BarracksSoldier UILaboratoryPanelManager::ResearchedSoldier() const {
  // Barbarian is also the answer without a provider, so the result alone does not tell whether a
  // research runs; OnLaboratoryResearchDoneHandler asks LaboratoryIsResearching first.
  return buildingDynamicDataProvider
             ? static_cast<BarracksSoldier>(buildingDynamicDataProvider->LaboratoryContent().soldierUniqueID)
             : BarracksSoldier::Barbarian;
}

int UILaboratoryPanelManager::LaboratoryLevel() const {
  if (!_villageLaboratory) return 0;
  auto* shared = _villageLaboratory->SharedData();
  return shared && shared->DynamicData ? shared->DynamicData->commonContent.level : 0;
}

int UILaboratoryPanelManager::SoldierLevel(BarracksSoldier soldier) const {
  if (!soldierDynamicDataProvider) return 1;
  try {
    return soldierDynamicDataProvider->GetSoldierLevel(soldier);
  } catch (const engine::LookupError&) {
    // The insert succeeds only for a kind not yet in the set, so the error is logged once however
    // often this runs. CreateLaboratorySoldierCreateData uses the same set, so a kind gets one
    // report in all, whichever problem is met first.
    if (_reportedLevels.insert(soldier).second)
      engine::Debug::LogError("Soldier " + engine::EnumName(soldier) + " has no level record; level 1 is shown");
    return 1;
  }
}

bool UILaboratoryPanelManager::IsMaxLevel(BarracksSoldier soldier, int level) const {
  if (!soldierStaticData) return true;
  const auto& rows = soldierStaticData->GetSoldierData(soldier).soldierLevelData;
  // Row 0 is level 1, so the row count is the highest level: with 5 rows, level 4 gives false and
  // level 5 gives true.
  return level >= static_cast<int>(rows.size());
}

void UILaboratoryPanelManager::Initialize() {
  const auto& kinds = ResearchableSoldiers();
  for (size_t i = 0; i < _laboratorySoldiers.size() && i < kinds.size(); ++i) {
    const BarracksSoldier kind = kinds[i];
    _laboratorySoldiers[i]->Initialize(CreateLaboratorySoldierCreateData(kind, SoldierLevel(kind)), this,
                                       _inVillageBuildingsUpgradeAction);
  }
}

InVillage::UILaboratorySoldierCreateData UILaboratoryPanelManager::CreateLaboratorySoldierCreateData(
    BarracksSoldier barackSoldier, int level) {
  // Each field whose source is missing below keeps the struct's default.
  InVillage::UILaboratorySoldierCreateData data;
  data.barackSoldier = barackSoldier;
  data.soldierLevel = level;
  if (buildingDynamicDataProvider)
    data.barracksLevel = buildingDynamicDataProvider->BuildingMapData().GetBarracksLevel();
  const auto* rows = soldierStaticData ? &soldierStaticData->GetSoldierData(barackSoldier).soldierLevelData : nullptr;
  const int count = rows ? static_cast<int>(rows->size()) : 0;
  // An empty or missing table gives count 0 and no warning, as there is no range to compare with.
  if (count > 0 && (level < 1 || level > count) && _reportedLevels.insert(barackSoldier).second)
    engine::Debug::LogWarning("Soldier " + engine::EnumName(barackSoldier) + " is saved at level " +
                              std::to_string(level) + ", outside its " + std::to_string(count) +
                              " levels; the nearest level's figures are shown");
  // The row after the (nearest) level, none at the last.
  const int next = std::max(1, level);
  // Rows count from 0, so the level itself is the index of the next level's row. With 5 rows,
  // level 2 reads row 2, which holds the research to level 3; level 0 is raised to 1 and reads row
  // 1; level 5 or 7 fails the test and leaves price, time and required level at their defaults.
  if (rows && next < count) {
    const auto& research = (*rows)[static_cast<size_t>(next)].laboratoryContent;
    data.laboratoryResearchTime = research.laboratoryResearchTime.TotalSeconds();
    data.researchCost = research.researchCost;
    data.laboratoryLevelRequired = research.laboratoryLevelRequired;
  }
  if (_gameDataContainer && _gameDataContainer->soliderTypeDataProvider) {
    try {
      const auto& type = _gameDataContainer->soliderTypeDataProvider->GetData(barackSoldier);
      // True asks for the open picture and false for the locked one; a failed type lookup throws
      // before either is set.
      data.soldierSprite = engine::Sprite::Get(type.GetSoldierSpriteForUI(true));
      data.soldierLockedSprite = engine::Sprite::Get(type.GetSoldierSpriteForUI(false));
    } catch (const engine::LookupError&) {
      // No pictures: the item shows its plain colours.
    }
  }
  return data;
}

void UILaboratoryPanelManager::UpdateCondition() {
  for (IUILaboratorySoldier* item : _laboratorySoldiers)
    if (item->HasData()) item->UpdateCondition();
}

void UILaboratoryPanelManager::OnOpenLaboratoryPanelHandler() {
  // This event also comes back to OnPanelOpenButtonClickHandler, which leaves the panel alone for
  // the Laboratory type. The panel is shown afterwards, and then the items are checked again,
  // because conditions may have changed while it was closed.
  if (_uiButtonActionManager) _uiButtonActionManager->OnPanelOpenButtonClick.Invoke(UIPanelEnum::Laboratory);
  if (panel) panel->SetActive(true);
  UpdateCondition();
}

void UILaboratoryPanelManager::OnPanelOpenButtonClickHandler(int panelType) {
  // Opening any other panel hides this one without the close event that ClosePanel sends.
  if (panelType != static_cast<int>(UIPanelEnum::Laboratory) && panel) panel->SetActive(false);
}

void UILaboratoryPanelManager::ClosePanel() {
  if (panel) panel->SetActive(false);
  if (_uiButtonActionManager) _uiButtonActionManager->OnPanelCloseButtonClick.Invoke(UIPanelEnum::BuildingInfo);
}

bool UILaboratoryPanelManager::LaboratoryPopupEnabled() const {
  if (!LaboratoryIsResearching()) return false;
  for (IUILaboratorySoldier* item : _laboratorySoldiers)
    if (item->CanResearch()) return true;
  return false;
}

void UILaboratoryPanelManager::Save() {
  if (buildingDynamicDataProvider) buildingDynamicDataProvider->OnBuildingUpgrade();
}

void UILaboratoryPanelManager::WriteResearch(BarracksSoldier soldier, const std::string& dateTime) {
  if (!buildingDynamicDataProvider) return;
  // A reference, so the fields below change the provider's own record; with a copy, Save would
  // store the old one. The date must not be empty, or LaboratoryIsResearching would still report
  // no research.
  auto& record = buildingDynamicDataProvider->LaboratoryContent();
  record.hasSoldier = true;
  record.soldierUniqueID = static_cast<int32_t>(soldier);
  record.dateTime = dateTime;
  Save();
}

void UILaboratoryPanelManager::ClearResearch() {
  if (!buildingDynamicDataProvider) return;
  buildingDynamicDataProvider->SetLaboratoryContent({});
  Save();
}

void UILaboratoryPanelManager::OnLaboratorySoldierResearchStartHandler(
    const InVillage::UILaboratorySoldierCreateData& /*data*/) {
  // The research system wrote the record before it announced the start;
  // every item now sees the laboratory researching.
  UpdateCondition();
}

void UILaboratoryPanelManager::OnLaboratoryResearchDoneHandler(BarracksSoldier soldier) {
  // Granted once: only the research the record holds ends.
  if (!LaboratoryIsResearching() || ResearchedSoldier() != soldier) return;
  // The kind was compared above because this wipes it. Clearing comes before the upgrade, so a
  // repeated announcement finds no date and returns without raising the level again. If the
  // upgrade fails with a lookup error, the research is still over and the error is logged.
  ClearResearch();
  if (soldierDynamicDataProvider) {
    try {
      soldierDynamicDataProvider->UpgradeSoldier(soldier);
    } catch (const engine::LookupError& e) {
      engine::Debug::LogError(std::string("The research of ") + engine::EnumName(soldier) +
                              " could not raise its level: " + e.what());
    }
  }
  // Runs after the upgrade, so SoldierLevel already gives the new level. The finished kind gets
  // fresh data for its next research; the other items keep theirs and only check again, since the
  // laboratory is free now.
  for (IUILaboratorySoldier* item : _laboratorySoldiers) {
    if (!item->HasData()) continue;
    if (item->BarracksSoldierType() == soldier)
      item->SoldierUpgradeEndUpdateSoldierProperty(CreateLaboratorySoldierCreateData(soldier, SoldierLevel(soldier)));
    else
      item->UpdateCondition();
  }
}

// --- the placeholder panel ---

namespace {

using engine::ui::RectTransform;

const engine::Color kItem{0.3f, 0.32f, 0.38f, 1};
const engine::Color kLockedInk{1, 0.6f, 0.5f, 1};
// The pictures' colours until soldier art exists.
const engine::Color kPicture{0.45f, 0.6f, 0.85f, 1};
const engine::Color kLockedPicture{0.18f, 0.18f, 0.2f, 1};

// Valid only for UI objects, whose transform is a RectTransform; the cast itself does not check.
RectTransform* Rect(engine::GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

engine::ui::Image* Picture(engine::Transform* parent, const std::string& name, engine::Color color) {
  auto* image = PlaceUIObject(parent, name, {84, 60}, {-60, 25})->AddComponent<engine::ui::Image>();
  image->color = color;
  image->preserveAspect = true;
  // The picture takes no pointer hits, which leaves clicks on it to the item's button.
  image->raycastTarget = false;
  return image;
}

// One item: picture (or the locked one with "Locked"), name, level, the
// price or the timer, and an "i" for the kind's figures.
UILaboratorySoldier* MakeItem(engine::Transform* parent, BarracksSoldier kind, engine::Vector2 at) {
  engine::GameObject* go = PlaceUIObject(parent, "LaboratoryItem" + engine::EnumName(kind), {230, 150}, at);
  go->AddComponent<engine::ui::Image>()->color = kItem;
  auto* item = go->AddComponent<UILaboratorySoldier>();
  item->button = go->AddComponent<engine::ui::Button>();
  item->soldierImage = Picture(go->transform(), "Picture", kPicture);
  item->soldierLockedImage = Picture(go->transform(), "LockedPicture", kLockedPicture);
  engine::ui::Text* locked = MakeLabel(go->transform(), "Locked", "Locked", 18, {84, 26}, {-60, 25});
  locked->color = kLockedInk;
  item->soldierLocked = locked->gameObject();
  MakeLabel(go->transform(), "Name", engine::EnumName(kind), 18, {120, 26}, {40, 22});
  MakeLabel(go->transform(), "LevelLabel", "Level", 16, {60, 24}, {30, -6}, engine::ui::TextAnchor::MiddleRight);
  item->levelText = MakeLabel(go->transform(), "Level", "", 16, {40, 24}, {88, -6}, engine::ui::TextAnchor::MiddleLeft);

  item->pricePanel = PlaceUIObject(go->transform(), "Price", {210, 30}, {0, -45});
  MakeLabel(item->pricePanel->transform(), "PriceLabel", "Research:", 16, {100, 28}, {-50, 0},
            engine::ui::TextAnchor::MiddleRight);
  item->priceText = MakeLabel(item->pricePanel->transform(), "PriceValue", "", 16, {60, 28}, {32, 0},
                              engine::ui::TextAnchor::MiddleRight);
  MakeLabel(item->pricePanel->transform(), "PriceUnit", "elixir", 16, {50, 28}, {92, 0},
            engine::ui::TextAnchor::MiddleLeft);
  // Lies exactly where the price lies, so the two must not be shown together; both start hidden
  // below.
  item->timerPanel = PlaceUIObject(go->transform(), "Timer", {210, 30}, {0, -45});
  MakeLabel(item->timerPanel->transform(), "TimerLabel", "Researching:", 16, {110, 28}, {-45, 0},
            engine::ui::TextAnchor::MiddleRight);
  item->timerText = MakeLabel(item->timerPanel->transform(), "TimerValue", "", 16, {100, 28}, {60, 0},
                              engine::ui::TextAnchor::MiddleLeft);
  item->pricePanel->SetActive(false);
  item->timerPanel->SetActive(false);
  item->infoButton = MakeLabelledButton(go->transform(), "InfoButton", "Info", {50, 26}, {85, 55}, kPanelButton);
  return item;
}

}  // namespace

UILaboratoryPanelManager* UILaboratoryPanelManager::CreateOn(engine::GameObject* canvas,
                                                             UILaboratoryPanelManager* manager) {
  engine::GameObject* root = engine::ui::CreateUIObject("Laboratory", canvas->transform());
  Rect(root)->setAnchorMin({0, 0});
  Rect(root)->setAnchorMax({1, 1});
  Rect(root)->setSizeDelta({0, 0});
  if (!manager) manager = root->AddComponent<UILaboratoryPanelManager>();

  // Hidden before its items are made, so they awake once they are complete;
  // low enough to leave the messages at the top in view.
  engine::GameObject* panel = PlaceUIObject(root->transform(), "LaboratoryPanel", {780, 540}, {0, -60});
  panel->SetActive(false);
  panel->AddComponent<engine::ui::Image>()->color = kPanelColor;
  manager->panel = panel;
  engine::Transform* page = panel->transform();
  MakeLabel(page, "Title", "Laboratory", 26, {300, 36}, {0, 240});
  engine::GameObject* items = PlaceUIObject(page, "Items", {760, 340}, {0, 50});
  manager->laboratorySoldierParent = items;
  const auto& kinds = ResearchableSoldiers();
  for (size_t i = 0; i < kinds.size(); ++i) {
    // Three items to a row. Index 4 is column 1 of row 1, so it lands at x 0, y -80. Steps of 250
    // and 165 leave gaps of 20 and 15 between items of 230 by 150. A seventh kind would centre at
    // y -245, below the 340-high items area, so the layout must grow with the list.
    const float x = -250.0f + 250.0f * static_cast<float>(i % 3);
    const float y = 85.0f - 165.0f * static_cast<float>(i / 3);
    MakeItem(items->transform(), kinds[i], {x, y});
  }

  // The running research: kind, level, time left and the gem finish.
  auto* info = root->AddComponent<UILaboratoryInfoPanelController>();
  // Both this controller and the research system below sit on the root, not on the panel, so
  // hiding the panel does not deactivate them.
  info->resourcesPanel = PlaceUIObject(page, "Research", {740, 50}, {0, -170});
  info->researcherSoldierText = MakeLabel(info->resourcesPanel->transform(), "Researching", "", 18, {260, 40},
                                          {-230, 0}, engine::ui::TextAnchor::MiddleLeft);
  info->timerText = MakeLabel(info->resourcesPanel->transform(), "TimeLeft", "", 18, {160, 40}, {-20, 0},
                              engine::ui::TextAnchor::MiddleLeft);
  info->resourcesPanel->SetActive(false);
  // Takes the same place as the research row. That row starts hidden and this line shown, which is
  // the state the controller returns to when a research ends.
  info->subTextObject =
      MakeLabel(page, "NoResearch", "No research is running.", 18, {400, 40}, {0, -170})->gameObject();

  auto* research = root->AddComponent<UILaboratorySoldierResearchSystem>();
  engine::ui::Button* gem = MakeLabelledButton(info->resourcesPanel->transform(), "FinishButton", "Finish", {100, 40},
                                               {170, 0}, kPanelButton);
  research->laboratorySoldierEndWithGemButton = gem;
  research->laboratorySoldierEndWithGemText =
      MakeLabel(gem->transform(), "Gems", "", 18, {90, 40}, {100, 0}, engine::ui::TextAnchor::MiddleLeft);
  MakeLabel(gem->transform(), "GemUnit", "gems", 18, {60, 40}, {150, 0}, engine::ui::TextAnchor::MiddleLeft);
  // Showing the research row does not show this button; it has to be activated on its own.
  gem->gameObject()->SetActive(false);

  manager->closeButton = MakeLabelledButton(page, "CloseButton", "Close", {120, 36}, {0, -235}, kPanelButton);
  // The manager keeps this subscription, and filling the same manager again replaces the click
  // listener it had.
  manager->_closeClick = manager->closeButton->onClick.Add([manager] { manager->ClosePanel(); });
  // A manager filled again (a test's second scene) drops the items it had.
  manager->CollectItems();
  return manager;
}

}  // namespace InGameUI
