/*
 * Carries a research from its purchase, or from its saved record, to its end. A new request is
 * checked, paid for and saved through the panel manager, while GameStartLaboratoryResearch
 * rebuilds the same state from the save; both ways then meet in ResearchSoldier, which creates the
 * counter. Counter ticks publish the remaining time and refresh the gem price, and both the last
 * tick and the gem button lead to Finish. _soldierData is the mark of a running research, so the
 * callbacks test it first. Construct has to run before Start, which does nothing without the panel
 * manager.
 */
#include "game/interface/UILaboratorySoldierResearchSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Console.h"
#include "engine/core/DateTime.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/common/CurrencyType.h"
#include "game/core/notifications/StaticNotificationSender.h"
#include "game/core/timers/DurationText.h"
#include "game/core/timers/GemPrice.h"
#include "game/core/timers/TimerCounter.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/data/dynamic/GemDataProvider.h"
#include "game/interface/UILaboratoryPanelManager.h"
#include "game/interface/UILaboratorySoldier.h"
#include "game/village/economy/VillageCurrencyManager.h"
#include "game/village/hubs/UIArmyActionManager.h"

namespace InGameUI {

using Global::Data::BarracksSoldier;

namespace {

void Toast(const std::string& message) {
  if (auto* sender = Core::StaticNotificationSender::Instance()) sender->MessageSender(message);
}

}  // namespace

// Defined here, where TimerCounter is a complete type: the header only declares it, and the
// unique_ptr member needs the full type to delete it.
UILaboratorySoldierResearchSystem::UILaboratorySoldierResearchSystem() = default;
UILaboratorySoldierResearchSystem::~UILaboratorySoldierResearchSystem() = default;

void UILaboratorySoldierResearchSystem::Listen() {
  if (laboratorySoldierEndWithGemButton && !_gemClick)
    _gemClick =
        laboratorySoldierEndWithGemButton->onClick.Add([this] { OnLaboratorySoldierEndWithGemButtonHandler(); });
}

// armyActionManager must not be null, as it is used here without a test and again at each
// announcement. The other three may be null.
void UILaboratorySoldierResearchSystem::Construct(UILaboratoryPanelManager* manager,
                                                  Global::Data::GameDataContainer* gameDataContainer,
                                                  InVillage::UIArmyActionManager* armyActionManager,
                                                  InVillage::VillageCurrencyManager* villageCurrencyManager) {
  _panelManager = manager;
  _gameDataContainer = gameDataContainer;
  _armyActionManager = armyActionManager;
  _villageCurrencyManager = villageCurrencyManager;
  _gemDataProvider = gameDataContainer ? gameDataContainer->gemDataProvider : nullptr;
  _buttonClick = armyActionManager->OnLaboratorySoldierButtonClick.Add(
      [this](const InVillage::UILaboratorySoldierCreateData& data) { OnLaboratorySoldierButtonClickHandler(data); });
  Listen();
  if (manager) manager->researchSystem = this;
  // A research already running keeps its gem button if Construct comes again.
  if (!_soldierData) ShowGemButton(false);
}

void UILaboratorySoldierResearchSystem::Start() { GameStartLaboratoryResearch(); }

void UILaboratorySoldierResearchSystem::ShowGemButton(bool shown) {
  if (laboratorySoldierEndWithGemButton) laboratorySoldierEndWithGemButton->gameObject()->SetActive(shown);
}

// Measures from the saved start date and not from the counter, so time spent outside the game
// counts. With _fullTime 600 and a start 250.7 seconds ago, elapsed is floored to 250 and 350 are
// left; a start 700 seconds ago gives 0, not -100.
int UILaboratorySoldierResearchSystem::SecondsLeft() const {
  if (!_soldierData || !_panelManager || !_panelManager->BuildingDynamicDataProvider()) return 0;
  const auto date =
      engine::DateTime::TryParseInvariant(_panelManager->BuildingDynamicDataProvider()->LaboratoryContent().dateTime);
  // An unreadable date credits no elapsed time.
  if (!date) return _fullTime;
  // A start after now counts as now.
  const double elapsed = std::max(0.0, std::floor((engine::DateTime::Now() - *date).TotalSeconds()));
  return static_cast<int>(std::max(0.0, static_cast<double>(_fullTime) - elapsed));
}

int UILaboratorySoldierResearchSystem::GemPrice() const {
  const int left = SecondsLeft();
  // With no time left the price is 0, which the gem button's handler takes as a free finish.
  return left > 0 ? Core::GemPriceForSeconds(left) : 0;
}

void UILaboratorySoldierResearchSystem::OnLaboratorySoldierButtonClickHandler(
    const InVillage::UILaboratorySoldierCreateData& data) {
  if (!_panelManager) return;
  if (_soldierData || _panelManager->LaboratoryIsResearching()) {
    Toast("Now Laboratory is upgrading.");
    return;
  }
  if (_panelManager->IsMaxLevel(data.barackSoldier, data.soldierLevel)) {
    Toast(UILaboratorySoldier::kMaxLevelMessage);
    return;
  }
  // Comes last of the checks because TryPurchase takes the elixir when it succeeds: no later step
  // may refuse a research that has been paid for.
  if (!_villageCurrencyManager ||
      !_villageCurrencyManager->TryPurchase(data.researchCost, Global::Data::CurrencyType::Elixir)) {
    Toast("You have not enough elixir");
    return;
  }
  ShowGemButton(true);
  // The record, the full time and the saved date must all be in place before StartResearchSoldier,
  // since the gem price shown there is worked out from them.
  _soldierData = data;
  _fullTime = data.laboratoryResearchTime;
  _panelManager->WriteResearch(data.barackSoldier, engine::DateTime::Now().ToInvariantString());
  StartResearchSoldier(data);
}

// A new research and a continued one differ only in the event sent, so listeners can tell them
// apart.
void UILaboratorySoldierResearchSystem::StartResearchSoldier(const InVillage::UILaboratorySoldierCreateData& data) {
  _armyActionManager->OnLaboratorySoldierResearchStart.Invoke(data);
  ResearchSoldier(data);
}

void UILaboratorySoldierResearchSystem::ContinueResearchLaboratorySoldier(
    const InVillage::UILaboratorySoldierCreateData& data) {
  _armyActionManager->OnLaboratorySoldierResearchContinue.Invoke(data);
  ResearchSoldier(data);
}

void UILaboratorySoldierResearchSystem::ResearchSoldier(const InVillage::UILaboratorySoldierCreateData& data) {
  // A listener may have ended the research meanwhile.
  if (!_soldierData) return;
  // The time is raised to at least 1, so a research time of 0 still runs through the counter and
  // its finish callback. Assigning the new counter destroys the former one.
  _laboratoryResearchSoldierTimerCounter = std::make_unique<Core::TimerCounter>(
      nullptr, 0, 0, 0, std::max(1, data.laboratoryResearchTime),
      [this](int d, int h, int m, int s) { OnTimerChange(d, h, m, s); }, nullptr, [this] { OnTimerFinish(); }, true);
  // Shows the first price at once instead of waiting for a tick.
  if (laboratorySoldierEndWithGemText) laboratorySoldierEndWithGemText->text = std::to_string(GemPrice());
}

// The four parts are time elapsed on this counter, not time left. 0 days, 1 hour, 2 minutes and 5
// seconds make 3725 seconds, so a research time of 7200 leaves 3475. For a continued research,
// laboratoryResearchTime is already the remainder the counter was started with.
void UILaboratorySoldierResearchSystem::OnTimerChange(int day, int hour, int minute, int second) {
  if (!_soldierData) return;
  const int elapsed = 86400 * day + 3600 * hour + 60 * minute + second;
  const int left = std::max(0, _soldierData->laboratoryResearchTime - elapsed);
  _armyActionManager->OnLaboratoryResearchInfoPanelTimer.Invoke(Core::IntExtensions::ConvertToBuildingDate(left));
  if (laboratorySoldierEndWithGemText) laboratorySoldierEndWithGemText->text = std::to_string(GemPrice());
}

void UILaboratorySoldierResearchSystem::OnTimerFinish() {
  if (!_soldierData) return;
  Finish();
}

void UILaboratorySoldierResearchSystem::OnLaboratorySoldierEndWithGemButtonHandler() {
  // The end acts only while a research runs.
  if (!_soldierData) return;
  const int price = GemPrice();
  // TrySpendGem both tests and spends, so it is called only for a price above 0; a refusal leaves
  // the research running.
  if (price > 0 && (!_gemDataProvider || !_gemDataProvider->TrySpendGem(price))) {
    Toast("You have not enough gem");
    return;
  }
  Finish();
}

// Requires _soldierData to be set, which both callers check. It changes no level itself but
// announces the kind.
void UILaboratorySoldierResearchSystem::Finish() {
  // Forgotten before the end is announced, so nothing can end it twice.
  const BarracksSoldier soldier = _soldierData->barackSoldier;
  _soldierData.reset();
  // Disposed but not destroyed: Finish may be running inside this counter's own finish callback.
  if (_laboratoryResearchSoldierTimerCounter) _laboratoryResearchSoldierTimerCounter->Dispose();
  ShowGemButton(false);
  _armyActionManager->OnLaboratoryResearchDone.Invoke(soldier);
}

// Stops the counter alone. _soldierData and the saved record stay, so IsResearching still answers
// true.
void UILaboratorySoldierResearchSystem::CancelResearchSoldier() {
  if (_laboratoryResearchSoldierTimerCounter) _laboratoryResearchSoldierTimerCounter->Dispose();
}

void UILaboratorySoldierResearchSystem::GameStartLaboratoryResearch() {
  if (_started || !_panelManager || !_panelManager->BuildingDynamicDataProvider()) return;
  // Set only after the manager and its data are known to be there, so a call that comes too early
  // does not use up the single run.
  _started = true;
  // A research this system began before its first frame is already running.
  if (_soldierData) return;
  const Global::Data::BuildingLaboratoryDynamicData record =
      _panelManager->BuildingDynamicDataProvider()->LaboratoryContent();
  // Neither a kind nor a date means that no research was saved, which is normal and not logged. A
  // date without a kind goes on to the error below.
  if (!record.hasSoldier && record.dateTime.empty()) return;
  const auto soldier = static_cast<BarracksSoldier>(record.soldierUniqueID);
  if (!record.hasSoldier || !UILaboratoryPanelManager::IsResearchable(soldier)) {
    engine::Debug::LogError("The saved research (kind " + std::to_string(record.soldierUniqueID) +
                            ") is not a research of a researchable kind; it is cleared");
    _panelManager->ClearResearch();
    return;
  }
  const int level = _panelManager->SoldierLevel(soldier);
  // At the last level there is no further research to build a record for, so this is settled
  // before the record is created.
  if (_panelManager->IsMaxLevel(soldier, level)) {
    engine::Debug::LogError("The saved research of " + engine::EnumName(soldier) + " is past its last level (" +
                            std::to_string(level) + "); it is cleared");
    _panelManager->ClearResearch();
    return;
  }
  // The record is rebuilt from the kind and its present level; only the kind and the start date
  // come from the save.
  InVillage::UILaboratorySoldierCreateData data = _panelManager->CreateLaboratorySoldierCreateData(soldier, level);
  _soldierData = data;
  _fullTime = data.laboratoryResearchTime;
  engine::Debug::Log("Soldier is " + engine::EnumName(soldier));
  engine::Debug::Log("Level is " + std::to_string(level));
  engine::Debug::Log("Data time is " + std::to_string(data.laboratoryResearchTime));

  const auto date = engine::DateTime::TryParseInvariant(record.dateTime);
  if (!date) {
    engine::Debug::LogError("The saved research date '" + record.dateTime + "' does not read; the research of " +
                            engine::EnumName(soldier) + " restarts at its full time");
    _panelManager->WriteResearch(soldier, engine::DateTime::Now().ToInvariantString());
  } else if (*date > engine::DateTime::Now()) {
    // A clock set back: the research counts from now, not from the future.
    engine::Debug::LogWarning("The saved research date '" + record.dateTime + "' lies after now; it counts from now");
    _panelManager->WriteResearch(soldier, engine::DateTime::Now().ToInvariantString());
  }
  // Read after any rewrite of the date above, so a repaired record starts with about its full
  // time.
  const int left = SecondsLeft();
  if (left > 0) {
    // Only the record is shortened; _fullTime keeps the whole time because SecondsLeft subtracts
    // everything since the start date. With 3600 in all and 1000 gone, the counter gets 2600. If
    // _fullTime were cut to 2600 as well, the 1000 would be taken off twice and leave 1600.
    data.laboratoryResearchTime = left;
    _soldierData = data;
    ShowGemButton(true);
    ContinueResearchLaboratorySoldier(data);
    return;
  }
  ShowGemButton(false);
  // The time ran out while the game was away, so no counter was made. As in Finish, the record is
  // dropped before the end is announced.
  _soldierData.reset();
  _armyActionManager->OnLaboratoryResearchDone.Invoke(soldier);
}

}  // namespace InGameUI
