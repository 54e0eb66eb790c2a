// The town hall's requirement list in the building panel: one item per kind
// the hall's present level still allows to build, with the kind's picture
// and how many are missing. It rebuilds on every requirement result the
// village publishes and asks for one after a gem finish, a construction end
// and the hall's upgrade end.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/core/events/IEventHandler.h"
#include "game/core/events/VillageEvents.h"
#include "game/data/container/GameDataContainer.h"
#include "game/village/hubs/InVillageBuildingsUpgradeAction.h"

namespace engine {
class Transform;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace Core {
class ConditionGroup;
}

namespace InGameUI {

class UITownHallPanelConditionItem : public engine::MonoBehaviour {
 public:
  // Not Initialize: the injection would take that name for its own.
  void InitializeItem(const std::string& imageSprite, const std::string& kindName, int count);

  engine::ui::Image* image = nullptr;
  engine::ui::Text* nameText = nullptr;
  engine::ui::Text* countText = nullptr;
  // The picture the item shows (its sprite path) until sprites are drawn.
  std::string spriteName;
};

class UIBuildingTownHallUpgradeConditions : public engine::MonoBehaviour,
                                            public Events::IEventHandler<Events::InVillageBuildingUpgradeEvent> {
 public:
  void Construct(Global::Data::GameDataContainer* gameDataContainer,
                 InVillage::InVillageBuildingsUpgradeAction* inVillageBuildingsUpgradeAction);
  // Asks the requirement condition for a fresh result.
  void Refresh();
  void Handle(Events::InVillageBuildingUpgradeEvent& event) override;
  // The items of the last rebuild (those being destroyed are not counted).
  std::vector<UITownHallPanelConditionItem*> Items() const;
  size_t ItemCount() const { return Items().size(); }

  Core::ConditionGroup* conditionGroup = nullptr;
  engine::Transform* parentObject = nullptr;
  // Called after every rebuild (the hall setter re-checks its box).
  engine::Event<> OnRebuilt;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void MakeItem(int category, int type, int count);

  Global::Data::GameDataContainer* _gameDataContainer = nullptr;
  std::vector<engine::Subscription> _subscriptions;
};

}  // namespace InGameUI
