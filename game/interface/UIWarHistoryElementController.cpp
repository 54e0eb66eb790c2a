/*
 * Writes one battle's results into the authored widgets of a history entry. The setters are
 * independent of each other and skip widgets that aren't set, so an entry can be laid out with
 * only some of them.
 */
#include "game/interface/UIWarHistoryElementController.h"

#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/deploy/UISoldierSpentAreaController.h"
#include "game/core/timers/DurationText.h"
#include "game/data/types/SoldierTypeData.h"

namespace InGameUI {

using Global::Data::BarracksSoldier;

void UIWarHistoryElementController::SetPlayerName(const std::string& name) {
  _playerName = name;
  if (nameText) nameText->text = name;
}

// Walks the enum rather than the map, so the rows follow the order of the kinds. Rows from an
// earlier call are not removed here; a second call adds more.
void UIWarHistoryElementController::SetSpentSoldier(const std::map<BarracksSoldier, int>& spent) {
  if (!spentAreaPrefab || !spentContainer) return;
  for (BarracksSoldier kind : engine::EnumValues<BarracksSoldier>()) {
    auto it = spent.find(kind);
    // Only a missing kind is skipped; one held with a count of 0 still gets a row.
    if (it == spent.end()) continue;
    const Global::Data::SoldierTypeData* type = nullptr;
    // The first entry with the matching type wins, and null entries are passed over.
    for (const Global::Data::SoldierTypeData* candidate : soldierTypeData)
      if (candidate && candidate->Type() == kind) {
        type = candidate;
        break;
      }
    // A kind without type data still shows its count, without a picture.
    if (WarZone::UISoldierSpentAreaController* area = spentAreaPrefab(spentContainer, kind))
      area->InitSpentArea(it->second, type);
  }
}

void UIWarHistoryElementController::UpdateStar(int n) {
  // With three stars, 2 whitens the first two, while 0 or 4 returns early. A lower n later doesn't
  // dim stars already white.
  if (stars.empty() || n < 1 || n > static_cast<int>(stars.size())) return;
  for (int i = 0; i < n; ++i)
    if (stars[static_cast<size_t>(i)]) stars[static_cast<size_t>(i)]->color = engine::Color(1, 1, 1, 1);
}

void UIWarHistoryElementController::SetPercent(int percent) {
  if (percentText) percentText->text = std::to_string(percent) + "%";
}

void UIWarHistoryElementController::SetElixirCount(int count) {
  if (elixirCountText) elixirCountText->text = std::to_string(count);
}

void UIWarHistoryElementController::SetGoldCount(int count) {
  if (goldCountText) goldCountText->text = std::to_string(count);
}

void UIWarHistoryElementController::SetTime(engine::DateTime date) {
  // Measured once per call, so the text stays as it is until SetTime is called again.
  const double seconds = (engine::DateTime::UtcNow() - date).TotalSeconds();
  if (timerText) timerText->text = Core::FloatExtensions::ConvertToStaticDate(static_cast<float>(seconds));
}

void UIWarHistoryElementController::RevengeButtonActive(bool active) {
  if (revengeButton) revengeButton->gameObject()->SetActive(active);
}

engine::Task<> UIWarHistoryElementController::Revenge() { co_return; }

void UIWarHistoryElementController::BindRevengeButton() {
  // The click handler can't await the task, so it starts it and lets it go.
  if (revengeButton) _revengeClick = revengeButton->onClick.Add([this] { Revenge().Forget(); });
}

}  // namespace InGameUI
