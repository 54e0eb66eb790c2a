// The progress of a running upgrade over its building: a bar that empties as
// the time runs out (the seconds left over the whole time) and the time left
// as text. It listens to the building's upgrade from the load of a finished
// building or from the end of its construction, and hides when the upgrade
// ends or is cancelled; a storage's or the town hall's end also recomputes
// the storage capacities. The panel sits on its own overlay canvas, built
// the first time it shows: most buildings never show theirs.
#pragma once

#include <array>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/data/container/GameDataContainer.h"
#include "game/village/buildings/VillageBuildingPart.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace Global::Data {
class CurrencyDataProvider;
}

namespace InGameUI {

class UIBuildUpgradeProcessManager : public InVillage::Buildings::VillageBuildingPart {
 public:
  void Construct(Global::Data::GameDataContainer* gameDataContainer);

  void LoadInitialize(engine::Vector2Int midPoint) override;
  void OnCompleteBuild() override;

  bool IsShown() const;
  // The bar's fill and the text; built when first needed.
  engine::ui::Image* FillImage();
  engine::ui::Text* TimeText();

  // Adds the part to a building template.
  static UIBuildUpgradeProcessManager* CreateOn(engine::GameObject* building);

  // Authored (or built on first show).
  engine::GameObject* panel = nullptr;
  engine::ui::Image* fillImage = nullptr;
  engine::ui::Text* text = nullptr;
  // Screen pixels above the building's point.
  float screenOffsetY = 70.0f;

 protected:
  void OnDestroy() override;

 private:
  class Follower;

  void Subscribe();
  void ListenForLeftTime();
  void ListenForOver();
  void OnBuildUpgradeStartForTimer(int total, int left);
  void OnUpgradeLeftTime(int left);
  void OnUpgradeOver();
  void Show(bool shown);
  void FollowBuilding();
  void BuildPanel();

  engine::WeakRef<Global::Data::CurrencyDataProvider> _currencyDataProvider;
  int _total = 0;
  bool _subscribed = false;
  // The four upgrade events, each held only while its handler can act.
  enum Slot { kStartForTimer, kLeftTime, kEnd, kCancel, kSlots };
  std::array<engine::Subscription, kSlots> _subscriptions;
  engine::Subscription _buildEnd;
};

}  // namespace InGameUI
