/*
 * Turns the latest requirement result into a row of items. The request makes a round trip: Refresh
 * fires the condition group's event, the result comes back over the event bus, and Handle replaces
 * the old items through MakeItem before it invokes OnRebuilt. Construct ties Refresh to the
 * building hub's events and stores the type data MakeItem reads, so it has to run before a result
 * arrives for items to get a name and a picture. The children of parentObject are the only record
 * of the row, and Items reads them back from there.
 */
#include "game/interface/UIBuildingTownHallUpgradeConditions.h"

#include <any>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "game/common/BuildingCategory.h"
#include "game/core/conditions/ConditionGroup.h"
#include "game/core/events/EventBusProvider.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/types/BuildingTypeData.h"
#include "game/data/types/BuildingTypeDataProvider.h"
#include "game/interface/services/UIWidgets.h"
#include "game/village/hubs/InVillageBuildingsUpgradeAction.h"

namespace InGameUI {

using Global::Data::BuildingCategory;

// Unset texts are skipped. The sprite path is only stored in spriteName; the image component is
// left alone.
void UITownHallPanelConditionItem::InitializeItem(const std::string& imageSprite, const std::string& kindName,
                                                  int count) {
  spriteName = imageSprite;
  if (nameText) nameText->text = kindName;
  if (countText) countText->text = std::to_string(count);
}

// May run again: the old subscriptions go first, so one hub event does not cause two refreshes.
// The container is stored before the hub check, so without a hub the items still get their names
// and only the refreshes after hub events are lost.
void UIBuildingTownHallUpgradeConditions::Construct(
    Global::Data::GameDataContainer* gameDataContainer,
    InVillage::InVillageBuildingsUpgradeAction* inVillageBuildingsUpgradeAction) {
  _subscriptions.clear();
  _gameDataContainer = gameDataContainer;
  if (!inVillageBuildingsUpgradeAction) return;
  auto* hub = inVillageBuildingsUpgradeAction;
  _subscriptions.push_back(hub->OnBuildingGemEndAction.Add([this](int) { Refresh(); }));
  _subscriptions.push_back(hub->OnBuildingBuildEndAction.Add([this](BuildingCategory, int) { Refresh(); }));
  _subscriptions.push_back(hub->OnTownHallUpgradeEnd.Add([this] { Refresh(); }));
}

void UIBuildingTownHallUpgradeConditions::Start() { Refresh(); }

void UIBuildingTownHallUpgradeConditions::OnEnable() {
  Events::EventBusProvider::Instance().Subscribe<Events::InVillageBuildingUpgradeEvent>(this);
}

void UIBuildingTownHallUpgradeConditions::OnDisable() {
  Events::EventBusProvider::Instance().UnSubscribe<Events::InVillageBuildingUpgradeEvent>(this);
}

void UIBuildingTownHallUpgradeConditions::OnDestroy() { _subscriptions.clear(); }

// Returns nothing: the answer arrives in Handle. Without a group or a bound event it does nothing
// and the present items stay.
void UIBuildingTownHallUpgradeConditions::Refresh() {
  if (conditionGroup && conditionGroup->conditionGroupEvent)
    conditionGroup->conditionGroupEvent(Core::ConditionParameters{std::any(0)});
}

std::vector<UITownHallPanelConditionItem*> UIBuildingTownHallUpgradeConditions::Items() const {
  std::vector<UITownHallPanelConditionItem*> items;
  if (!parentObject) return items;
  // Destroyed items stay children until the frame ends.
  for (size_t i = 0; i < parentObject->childCount(); ++i) {
    engine::GameObject* child = parentObject->GetChild(i)->gameObject();
    if (child->IsDestroyRequested()) continue;
    if (auto* item = child->GetComponent<UITownHallPanelConditionItem>()) items.push_back(item);
  }
  return items;
}

// Without a parent it returns before OnRebuilt, so listeners hear only of real rebuilds.
void UIBuildingTownHallUpgradeConditions::Handle(Events::InVillageBuildingUpgradeEvent& event) {
  if (!parentObject) return;
  // Destroy only marks the old items, which is why Items filters by IsDestroyRequested: a listener
  // of OnRebuilt that counts them gets the new ones alone.
  for (size_t i = 0; i < parentObject->childCount(); ++i)
    engine::GameObject::Destroy(parentObject->GetChild(i)->gameObject());
  const auto& r = event.ConditionResult;
  const auto& army = r.BuildingArmy;
  const auto& defence = r.BuildingDefence;
  const auto& resources = r.BuildingResource;
  const auto& traps = r.BuildingTrap;
  struct Row {
    BuildingCategory category;
    int type;
    int count;
  };
  // The order here is the order in which items are made and does not follow the type numbers, as
  // Army's 1, 2, 0 shows. Category and type together are the key MakeItem looks up, so a wrong
  // pair would put another kind's name over the count.
  const Row rows[] = {
      {BuildingCategory::Army, 1, army.CurrentArmyCamp},
      {BuildingCategory::Army, 2, army.CurrentLaboratory},
      {BuildingCategory::Army, 0, army.CurrentBarracks},
      {BuildingCategory::Defence, 0, defence.CurrentCannon},
      {BuildingCategory::Defence, 1, defence.CurrentArcherTower},
      {BuildingCategory::Defence, 2, defence.CurrentWizardTower},
      {BuildingCategory::Defence, 3, defence.CurrentMortar},
      {BuildingCategory::Defence, 4, defence.CurrentAirDefenceTower},
      {BuildingCategory::Defence, 5, defence.CurrentXBow},
      {BuildingCategory::Defence, 6, defence.CurrentInfernoTower},
      {BuildingCategory::Defence, 7, defence.CurrentCatapult},
      {BuildingCategory::Defence, 8, defence.CurrentSpecialTower},
      {BuildingCategory::Resources, 0, resources.CurrentElixirStorage},
      {BuildingCategory::Resources, 1, resources.CurrentElixirCollector},
      {BuildingCategory::Resources, 2, resources.CurrentGoldCollector},
      {BuildingCategory::Resources, 3, resources.CurrentGoldStorage},
      {BuildingCategory::Traps, 0, traps.CurrentBomb},
      {BuildingCategory::Traps, 2, traps.CurrentSpring},
      {BuildingCategory::Traps, 1, traps.CurrentMine},
      {BuildingCategory::Traps, 3, traps.CurrentAirStrike},
      {BuildingCategory::Wall, 0, r.Wall.CurrentWall},
  };
  // A kind with nothing left to build gets no item. If that holds for all of them the row is
  // empty, and OnRebuilt still fires.
  for (const Row& row : rows)
    if (row.count > 0) MakeItem(static_cast<int>(row.category), row.type, row.count);
  OnRebuilt.Invoke();
}

void UIBuildingTownHallUpgradeConditions::MakeItem(int category, int type, int count) {
  engine::GameObject* go = engine::ui::CreateUIObject("ConditionItem", parentObject);
  auto* rect = static_cast<engine::ui::RectTransform*>(go->transform());
  const auto index = static_cast<float>(parentObject->childCount() - 1);
  rect->setSizeDelta({72, 44});
  rect->setAnchorMin({0, 0.5f});
  rect->setAnchorMax({0, 0.5f});
  // The step of 76 leaves 4 units between items 72 wide: index 0 gives x 40, index 1 gives 116.
  rect->setAnchoredPosition({40 + index * 76, 0});
  auto* item = go->AddComponent<UITownHallPanelConditionItem>();
  item->image = go->AddComponent<engine::ui::Image>();
  item->image->color = kPanelButton;
  item->image->raycastTarget = false;
  // Both labels are 20 high and their positions lie 20 apart (9 and -11), so they stack without
  // overlapping.
  auto label = [&](const char* name, float y, int size) {
    engine::GameObject* t = engine::ui::CreateUIObject(name, go->transform());
    static_cast<engine::ui::RectTransform*>(t->transform())->setSizeDelta({72, 20});
    static_cast<engine::ui::RectTransform*>(t->transform())->setAnchoredPosition({0, y});
    auto* text = t->AddComponent<engine::ui::Text>();
    text->fontSize = size;
    text->alignment = engine::ui::TextAnchor::MiddleCenter;
    text->color = {0, 0, 0, 1};
    text->raycastTarget = false;
    return text;
  };
  item->nameText = label("Kind", 9, 11);
  item->countText = label("Count", -11, 16);
  std::string sprite;
  std::string name;
  // Without type data the item is still made, with its count but an empty name and sprite path.
  if (_gameDataContainer && _gameDataContainer->buildingTypeDataProvider) {
    const auto& typeData = _gameDataContainer->buildingTypeDataProvider->GetTypeData(category, type);
    sprite = typeData.GetBuildingSpriteByLevel(1).buildingSprite;
    name = typeData.Name();
  }
  item->InitializeItem(sprite, name, count);
}

}  // namespace InGameUI
