/*
 * Draws one laboratory item and decides whether its soldier kind can be researched now.
 * UpdateCondition is the centre: it weighs the item's record against the panel manager's state and
 * leaves a verdict in _canResearch and a reason in _researchMessage, which both button handlers
 * work out afresh before acting. The item's own button only opens the information panel. The
 * upgrade request returns through the hub's event, and an allowed one is passed on with the whole
 * record.
 */
#include "game/interface/UILaboratorySoldier.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/notifications/StaticNotificationSender.h"
#include "game/common/CurrencyType.h"
#include "game/interface/UILaboratoryPanelManager.h"
#include "game/village/economy/VillageCurrencyManager.h"
#include "game/village/hubs/InVillageBuildingsUpgradeAction.h"
#include "game/village/hubs/UIArmyActionManager.h"

namespace InGameUI {

namespace {

const engine::Color kRed{1, 0, 0, 1};
const engine::Color kWhite{1, 1, 1, 1};

void Toast(const std::string& message) {
  if (auto* sender = Core::StaticNotificationSender::Instance()) sender->MessageSender(message);
}

// Accepts null, so callers can pass authored objects that were left unset.
void Show(engine::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

}  // namespace

void UILaboratorySoldier::Awake() { Listen(); }

// Runs from Awake, Construct and Initialize, whichever comes first. The test of each subscription
// keeps a button from getting a second handler, which would answer one click twice.
void UILaboratorySoldier::Listen() {
  if (button && !_click) _click = button->onClick.Add([this] { LaboratorySoldierButtonHandler(); });
  if (infoButton && !_infoClick) _infoClick = infoButton->onClick.Add([this] { OpenSoldierInfoPanel(); });
}

void UILaboratorySoldier::Construct(InVillage::UIArmyActionManager* armyActionManager) {
  _armyActionManager = armyActionManager;
  Listen();
}

bool UILaboratorySoldier::Initialize(const InVillage::UILaboratorySoldierCreateData& data,
                                     UILaboratoryPanelManager* panelManager,
                                     InVillage::InVillageBuildingsUpgradeAction* inVillageBuildingsUpgradeAction) {
  Listen();
  _data = data;
  _hasData = true;
  _panelManager = panelManager;
  _inVillageBuildingsUpgradeAction = inVillageBuildingsUpgradeAction;
  // Replaced, not added: one request handler however often the records are rebuilt.
  if (auto* hub = panelManager ? panelManager->ArmyActionManager() : nullptr)
    _upgradeRequest = hub->OnLaboratoryUpgradeButtonClickAction.Add(
        [this](Global::Data::BarracksSoldier soldier) { OnLaboratoryUpgradeButtonClickActionHandler(soldier); });
  // The kind must be set before UpdateCondition below, which judges the item by it.
  SetBarracksSoldierType(data.barackSoldier);
  if (soldierImage) soldierImage->sprite = data.soldierSprite;
  if (soldierLockedImage) soldierLockedImage->sprite = data.soldierLockedSprite;
  UpdateCondition();
  return true;
}

// Takes a new record but keeps the kind, sprites, manager and subscriptions that Initialize set.
void UILaboratorySoldier::SoldierUpgradeEndUpdateSoldierProperty(const InVillage::UILaboratorySoldierCreateData& data) {
  _data = data;
  _hasData = true;
  UpdateCondition();
}

// Hides both panels so that each branch of UpdateCondition has to show only the one it needs.
void UILaboratorySoldier::ResetItem() {
  if (levelText) levelText->text = std::to_string(_data.soldierLevel);
  Show(pricePanel, false);
  Show(timerPanel, false);
}

void UILaboratorySoldier::SetSoldierImageActive(bool active) {
  _unlockedLook = active;
  Show(soldierImage ? soldierImage->gameObject() : nullptr, active);
  Show(soldierLockedImage ? soldierLockedImage->gameObject() : nullptr, !active);
  Show(soldierLocked, !active);
}

void UILaboratorySoldier::ShowPrice(int elixir) {
  Show(pricePanel, true);
  if (!priceText) return;
  priceText->text = std::to_string(_data.researchCost);
  // Having exactly the cost is enough: with a cost of 500, 499 elixir turns the price red and 500
  // leaves it white.
  priceText->color = elixir < _data.researchCost ? kRed : kWhite;
}

// The checks run from the most basic obstacle to the least, and the first that applies gives both
// the look and the message, so their order matters.
void UILaboratorySoldier::UpdateCondition() {
  ResetItem();
  if (!_panelManager || !_panelManager->VillageLaboratory()) return;
  // The timer text is followed only while this kind is researched.
  _timerText.Reset();
  const int laboratoryLevel = _panelManager->LaboratoryLevel();
  auto* currency = _panelManager->VillageCurrencyManager();
  const int elixir = currency ? currency->GetCurrencyAmount(Global::Data::CurrencyType::Elixir) : 0;
  const int kind = static_cast<int>(BarracksSoldierType());

  // Kinds count from 0, so a barracksLevel of 3 admits kinds 0, 1 and 2, and kind 3 stays locked.
  if (kind >= _data.barracksLevel) {
    _researchMessage = "Soldier Is Not Enabled.";
    SetSoldierImageActive(false);
    _canResearch = false;
    return;
  }
  // Tested before the laboratory level, so a fully upgraded kind keeps its unlocked picture and
  // never asks for a better laboratory.
  if (_panelManager->IsMaxLevel(BarracksSoldierType(), _data.soldierLevel)) {
    _researchMessage = kMaxLevelMessage;
    SetSoldierImageActive(true);
    _canResearch = false;
    return;
  }
  if (laboratoryLevel < _data.laboratoryLevelRequired) {
    _canResearch = false;
    _researchMessage = "Laboratory Level Is Not Enough For Upgrade.";
    SetSoldierImageActive(false);
    return;
  }
  if (!_panelManager->LaboratoryIsResearching()) {
    ShowPrice(elixir);
    _canResearch = elixir >= _data.researchCost;
    // Set even when the research is affordable; the handlers show it only when _canResearch is
    // false.
    _researchMessage = "You have not enough elixir";
    SetSoldierImageActive(true);
    return;
  }
  if (_panelManager->ResearchedSoldier() == BarracksSoldierType()) {
    Show(timerPanel, true);
    if (_armyActionManager)
      _timerText = _armyActionManager->OnLaboratoryResearchInfoPanelTimer.Add(
          [this](const std::string& timer) { UpdateTimer(timer); });
    _researchMessage = "Now Laboratory is upgrading.";
  } else {
    // Another kind holds the laboratory. The price still shows, and a lack of elixir is named
    // ahead of the busy laboratory.
    ShowPrice(elixir);
    _researchMessage = elixir < _data.researchCost ? "You have not enough elixir" : "Now Laboratory is upgrading.";
  }
  SetSoldierImageActive(true);
  _canResearch = false;
}

void UILaboratorySoldier::UpdateTimer(const std::string& timerValue) {
  if (timerText) timerText->text = timerValue;
}

// The request carries a kind and is not addressed to one item, so each item picks out its own.
void UILaboratorySoldier::OnLaboratoryUpgradeButtonClickActionHandler(Global::Data::BarracksSoldier soldier) {
  if (soldier == BarracksSoldierType()) LaboratorySoldierUpgradeButtonHandler();
}

void UILaboratorySoldier::LaboratorySoldierUpgradeButtonHandler() {
  // The check may be stale (elixir spent elsewhere since): look again.
  UpdateCondition();
  if (!_canResearch) {
    Toast(_researchMessage);
    return;
  }
  if (auto* hub = _panelManager ? _panelManager->ArmyActionManager() : nullptr)
    hub->OnLaboratorySoldierButtonClick.Invoke(_data);
  // _canResearch was true only with an idle laboratory, so finding this kind under research now
  // means that the request just sent was accepted. The start is announced only then.
  if (_panelManager && _panelManager->LaboratoryIsResearching() &&
      _panelManager->ResearchedSoldier() == BarracksSoldierType() && _inVillageBuildingsUpgradeAction)
    _inVillageBuildingsUpgradeAction->OnLaboratoryUpgradeStart.Invoke();
}

void UILaboratorySoldier::LaboratorySoldierButtonHandler() {
  UpdateCondition();
  if (!_canResearch) {
    Toast(_researchMessage);
    return;
  }
  if (_armyActionManager)
    _armyActionManager->OnSoldierInfoClickAction.Invoke(BarracksSoldierType(),
                                                        InVillage::UISoldierInfoPanelType::SoldierUpgrade);
}

// Needs no UpdateCondition: information can be read for locked and fully upgraded kinds too.
void UILaboratorySoldier::OpenSoldierInfoPanel() {
  if (_armyActionManager)
    _armyActionManager->OnSoldierInfoClickAction.Invoke(BarracksSoldierType(),
                                                        InVillage::UISoldierInfoPanelType::SoldierInfo);
}

}  // namespace InGameUI
