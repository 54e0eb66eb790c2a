/*
 * Runs one unit button of the barracks panel. InitializeButton stores the unit's record and draws
 * it, SetCanCreate then opens or shuts the training gate, and OnBarracksUpgradeEnd can open it
 * later. Clicks and the ticks of a held press meet in SoldierButtonOnClickHandler, which sends the
 * record to the army hub or a level notice to the player. The look and the gate are set
 * separately, so both must follow the same barracks level.
 */
#include "game/interface/UIBarackSoldier.h"

#include <string>

#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/rx/Observable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/Text.h"
#include "game/core/notifications/StaticNotificationSender.h"
#include "game/data/dynamic/SoldierDynamicDataProvider.h"
#include "game/interface/UIBarracksPanelManager.h"
#include "game/village/hubs/UIArmyActionManager.h"

namespace InGameUI {

void UIBarackSoldier::InitializeButton(const InVillage::UIBarracksSoldierCreateData& barracksSoldierCreateData,
                                       InVillage::UIArmyActionManager* barracksEventData,
                                       UIBarracksPanelManager* panelManager) {
  _barracksSoldierCreateData = barracksSoldierCreateData;
  _armyActionManager = barracksEventData;
  _panelManager = panelManager;
  _barracksSoldier = barracksSoldierCreateData.barracksSoldier;
  // Draws from the record and panel just stored, so it must follow those assignments. The gate
  // isn't touched here: _canCreateSoldier keeps its value until SetCanCreate runs.
  SetSoldierProperties();
  // Assigning ends the listener of an earlier registration.
  _soldierClick =
      soldierButton ? soldierButton->onClick.Add([this] { SoldierButtonOnClickHandler(); }) : engine::Subscription{};
  _infoClick = infoButton ? infoButton->onClick.Add([this] { InfoButtonOnClickHandler(); }) : engine::Subscription{};
}

void UIBarackSoldier::SetSoldierProperties() {
  const auto& record = _barracksSoldierCreateData;
  if (nameText) nameText->text = engine::EnumName(record.barracksSoldier);
  if (levelText) {
    const auto* levels = _panelManager ? _panelManager->SoldierDynamicDataProvider() : nullptr;
    levelText->text = std::to_string(levels ? levels->GetSoldierLevel(record.barracksSoldier) : 1);
  }
  if (capacityText) capacityText->text = std::to_string(record.capacity);
  if (soldierImage) soldierImage->sprite = record.soldierSprite;
  // No panel counts as barracks level 0, so a kind that requires level 1 or more is drawn locked.
  const int level = _panelManager ? _panelManager->BarracksLevel() : 0;
  SetLook(level >= record.barackSoldierBarackLevelRequired);
}

void UIBarackSoldier::SetLook(bool unlocked) {
  if (openedObject) openedObject->SetActive(unlocked);
  if (lockedObject) lockedObject->SetActive(!unlocked);
  for (engine::ui::Image* image : images)
    if (image) image->material = unlocked ? normalMaterial : grayMaterial;
}

void UIBarackSoldier::SetCanCreate(int barracksLevel) {
  _canCreateSoldier = barracksLevel >= _barracksSoldierCreateData.barackSoldierBarackLevelRequired;
}

// Opens gate and look without comparing levels; the caller must have checked the requirement, as
// the panel does with BarracksLevelRequired.
void UIBarackSoldier::OnBarracksUpgradeEnd() {
  _canCreateSoldier = true;
  SetLook(true);
}

void UIBarackSoldier::SoldierButtonOnClickHandler() {
  if (_canCreateSoldier) {
    if (_armyActionManager) _armyActionManager->OnClickBarackSoldierButton.Invoke(_barracksSoldierCreateData);
    return;
  }
  if (auto* sender = Core::StaticNotificationSender::Instance())
    sender->MessageSender("Barrack Level " +
                          std::to_string(_barracksSoldierCreateData.barackSoldierBarackLevelRequired) + " required.");
}

void UIBarackSoldier::InfoButtonOnClickHandler() {
  // Doesn't ask the gate, so a locked kind can still be looked up. The kind comes from
  // _barracksSoldier, which SetBarrackSoldier can change apart from the record used for training.
  if (_armyActionManager)
    _armyActionManager->OnSoldierInfoClickAction.Invoke(_barracksSoldier,
                                                        InVillage::UISoldierInfoPanelType::SoldierInfo);
}

void UIBarackSoldier::OnPointerDown(engine::ui::PointerEventData& /*eventData*/) { AutomaticSoldierCreate(); }
void UIBarackSoldier::OnPointerUp(engine::ui::PointerEventData& /*eventData*/) { CancelCreateSoldier(); }
void UIBarackSoldier::OnPointerExit(engine::ui::PointerEventData& /*eventData*/) { CancelCreateSoldier(); }

// At the default 0.1 s, a one-second hold makes about ten requests. Each passes the gate anew, so
// an unlock during the hold counts from the next tick.
void UIBarackSoldier::AutomaticSoldierCreate() {
  // Assigning disposes a repeat still running.
  _automaticSoldierCreateDisposable = engine::rx::Observable<>::Interval(_pointTime).Subscribe([this](const int64_t&) {
    SoldierButtonOnClickHandler();
  });
}

void UIBarackSoldier::CancelCreateSoldier() { _automaticSoldierCreateDisposable.Dispose(); }

// The click and repeat callbacks capture this, so they must end before the object goes.
void UIBarackSoldier::OnDestroy() {
  _soldierClick = {};
  _infoClick = {};
  CancelCreateSoldier();
}

}  // namespace InGameUI
