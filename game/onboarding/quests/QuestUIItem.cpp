/*
 * Shows one integer quest as a row with texts, a progress bar and a claim button. Quest events and
 * re-enabling both lead to Refresh, which reads the quest anew and ends by updating the button. A
 * claim by itself updates only the button.
 */
#include "game/onboarding/quests/QuestUIItem.h"

#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/logging/LogSystem.h"

namespace QuestSystem {

void QuestUIItem::ContentUpdate(IQuest<int32_t>* contentQuest) {
  _currentQuest = contentQuest;
  Refresh();
  if (isActiveAndEnabled()) Subscribe();
}

void QuestUIItem::Refresh() {
  if (!_currentQuest) return;
  const auto [goal, current, completed] = _currentQuest->GetRemainingAndCurrentValue();
  (void)completed;
  const auto [title, description] = _currentQuest->GetUIVariables();
  if (_titleText) _titleText->text = title;
  if (_descriptionText) _descriptionText->text = description;
  if (_progressBarText) _progressBarText->text = ProgressBarStringFormetter(goal, current);
  if (_progressBarFill) _progressBarFill->setFillAmount(ProgressBarPercenter(goal, current));
  const std::vector<QuestRewardBase*>* rewards = _currentQuest->GetReward();
  // GetReward returns null once every goal is completed, and the row then holds no rewards.
  _questRewards = rewards ? *rewards : std::vector<QuestRewardBase*>{};
  ContentUpdate();
}

void QuestUIItem::ContentUpdate() {
  if (!_currentQuest || !_claimButton) return;
  // The first member says that nothing waits to be collected, hence the negation.
  _claimButton->SetActive(!_currentQuest->CheckReadyToCollect().first);
}

void QuestUIItem::Claim() {
  Core::LogSystem::Log("Quest", "Claim");
  if (!_currentQuest) return;
  (void)_currentQuest->CollectReward();
  // One press collects for one goal only. If goals 5 and 10 are both met and unpaid, the first
  // press claims goal 5's rewards and the button stays for goal 10.
  ContentUpdate();
}

void QuestUIItem::OnQuestUpdate(int32_t questGoal, int32_t currentQuestValue, bool isCompleted) {
  (void)questGoal;
  (void)currentQuestValue;
  (void)isCompleted;
  // The event's arguments are not enough for a redraw: rewards and claim state may change with the
  // active goal, so everything is read again.
  Refresh();
}

void QuestUIItem::BindClaimButton(engine::ui::Button* button) {
  _claimClick = button ? button->onClick.Add([this] { Claim(); }) : engine::Subscription();
}

// A hidden row follows nothing: shown again, it catches up at once.
void QuestUIItem::OnEnable() {
  if (!_currentQuest) return;
  Subscribe();
  Refresh();
}

// Only the quest subscription ends here; the claim button's click stays bound.
void QuestUIItem::OnDisable() { _questUpdated.Reset(); }

void QuestUIItem::Subscribe() {
  if (_questUpdated.active()) return;
  _questUpdated = _currentQuest->OnQuestDataUpdated().Add(
      [this](int32_t goal, int32_t current, bool completed) { OnQuestUpdate(goal, current, completed); });
  _onUpdateActionRegistered = true;
}

}  // namespace QuestSystem
