// One row of the quest panel: a whole-number quest's title, description,
// "current/goal" text, progress bar and, while a completed goal still has
// an unclaimed reward, its Claim button.
//
// The row follows its quest from the moment it holds one (while enabled)
// and refreshes everything on each of the quest's updates, so the texts and
// the bar never lag behind the value.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/onboarding/quests/IQuest.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace QuestSystem {

class IQuestUIItem {
 public:
  virtual ~IQuestUIItem() = default;
  virtual void ContentUpdate(IQuest<int32_t>* contentQuest) = 0;
  virtual void OnQuestUpdate(int32_t questGoal, int32_t currentQuestValue, bool isCompleted) = 0;
};

class QuestUIItem final : public engine::MonoBehaviour, public IQuestUIItem {
 public:
  // Fills the row from the quest and follows it.
  void ContentUpdate(IQuest<int32_t>* contentQuest) override;
  // Shows the Claim button exactly while a reward waits.
  void ContentUpdate();
  // The Claim button's action: collects what waits.
  void Claim();
  void OnQuestUpdate(int32_t questGoal, int32_t currentQuestValue, bool isCompleted) override;

  // "current/goal", e.g. "15/20".
  template <class T>
  static std::string ProgressBarStringFormetter(T total, T current) {
    return std::to_string(current) + "/" + std::to_string(total);
  }
  // current / total in single precision, within 0..1; 0 at or below 0.
  template <class T>
  static float ProgressBarPercenter(T total, T current) {
    if (current <= T{}) return 0.0f;
    if (total <= T{}) return 1.0f;
    return std::clamp(static_cast<float>(current) / static_cast<float>(total), 0.0f, 1.0f);
  }

  // Binds the Claim button's click (the row's template calls it).
  void BindClaimButton(engine::ui::Button* button);

  IQuest<int32_t>* CurrentQuest() const { return _currentQuest; }

  engine::ui::Image* _progressBarFill = nullptr;
  engine::ui::Text* _progressBarText = nullptr;
  engine::ui::Text* _titleText = nullptr;
  engine::ui::Text* _descriptionText = nullptr;
  std::vector<QuestRewardBase*> _questRewards;
  engine::GameObject* _claimButton = nullptr;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Subscribe();
  void Refresh();

  IQuest<int32_t>* _currentQuest = nullptr;
  bool _onUpdateActionRegistered = false;
  engine::Subscription _questUpdated;
  engine::Subscription _claimClick;
};

}  // namespace QuestSystem
