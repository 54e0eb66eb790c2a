// One battle of the war history: the other side's name, the soldiers spent,
// the stars, the destruction, the loot and the time since the battle. A
// defence carries a revenge button, which changes nothing yet.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "game/common/BarracksSoldier.h"

namespace engine {
class Transform;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace Global::Data {
class SoldierTypeData;
}

namespace WarZone {
class UISoldierSpentAreaController;
}

namespace InGameUI {

class UIWarHistoryElementController final : public engine::MonoBehaviour {
 public:
  // Makes one spent row of the kind under its parent.
  using SpentAreaPrefab =
      std::function<WarZone::UISoldierSpentAreaController*(engine::Transform*, Global::Data::BarracksSoldier)>;

  void SetPlayerName(const std::string& name);
  // A row per kind held, in the kinds' order.
  void SetSpentSoldier(const std::map<Global::Data::BarracksSoldier, int>& spent);
  // The first n stars turn white when 1 <= n <= the stars there are; otherwise none changes.
  void UpdateStar(int n);
  void SetPercent(int percent);
  void SetElixirCount(int count);
  void SetGoldCount(int count);
  // The time from the battle (UTC) to now.
  void SetTime(engine::DateTime date);
  void RevengeButtonActive(bool active);
  // Completes at once and changes nothing: revenge battles are not offered yet.
  engine::Task<> Revenge();

  const std::string& PlayerName() const { return _playerName; }
  // Wires the revenge button; the layout calls it once the fields are set.
  void BindRevengeButton();

  // Authored.
  engine::ui::Text* nameText = nullptr;
  engine::ui::Text* percentText = nullptr;
  engine::ui::Text* goldCountText = nullptr;
  engine::ui::Text* elixirCountText = nullptr;
  engine::ui::Text* timerText = nullptr;
  engine::Transform* spentContainer = nullptr;
  SpentAreaPrefab spentAreaPrefab;
  engine::ui::Button* revengeButton = nullptr;
  std::vector<engine::ui::Image*> stars;
  std::vector<const Global::Data::SoldierTypeData*> soldierTypeData;

 private:
  std::string _playerName;
  engine::Subscription _revengeClick;
};

}  // namespace InGameUI
