// The scaffolding of a building part: the base shows during construction,
// the poles during construction and upgrades. Its subscriptions depend on
// how the building came into the scene (confirmed here, or loaded under
// construction or not) and end when the component is destroyed; an
// upgrade's end and cancel are heard only while the poles show. A template
// without a base or without poles shows no scaffolding at all. A template
// may leave both to `makeScaffolding`, which makes them the first time they
// show (most buildings of a village never do).
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "game/village/buildings/VillageBuildingPart.h"

namespace engine {
class GameObject;
}

namespace InVillage::Buildings {

class BuildingConstructionVisualController : public VillageBuildingPart {
 public:
  void BuildInitialize(engine::Vector2Int midPoint) override;
  void LoadInitialize(engine::Vector2Int midPoint) override;
  void OnCompleteBuild() override;

  // Authored: children of the building.
  engine::GameObject* baseObject = nullptr;
  engine::GameObject* bambooObject = nullptr;
  std::vector<engine::GameObject*> firstBuildingClosestObjects;
  // Sets baseObject and bambooObject (made hidden); called once at most.
  std::function<void(BuildingConstructionVisualController&)> makeScaffolding;

 protected:
  void OnDestroy() override;

 private:
  bool HasScaffolding() const { return IsMade() || makeScaffolding; }
  bool IsMade() const { return baseObject && bambooObject; }
  // Makes the scaffolding when it is left to the maker; false without one.
  bool Make();
  // Base, poles and the closest objects shown.
  void Close();
  // Base and poles hidden, the closest objects shown.
  void Open();
  void SetPoles(bool shown);
  void ShowPoles();
  void HidePoles();
  // Upgrade starts show the poles; their end or cancel hides them.
  void ListenForUpgrades();
  void ListenWhilePolesShow();
  void DropPolesEnd();
  void ListenForBuildEnd();
  void Unsubscribe();

  enum Slot { kStart, kEnd, kCancel, kBuildEnd, kSlots };
  std::array<engine::Subscription, kSlots> _subscriptions;
  bool _listensForUpgrades = false;
};

}  // namespace InVillage::Buildings
