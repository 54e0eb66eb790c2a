/*
 * Passes the data container's providers to the two deployment components, and ties the war
 * management's finish events to the finish view. The subscriptions are held by the wiring
 * component, so its handlers last no longer than it does.
 */
#include "game/scenes/warzone/WarZoneSceneData.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/battle/deploy/SoldierSpawnGenerator.h"
#include "game/battle/deploy/UISoldierSpentController.h"
#include "game/battle/flow/WarManagement.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/types/SoldierTypeDataProvider.h"

namespace Scenes {

void WarZoneSceneData::Construct(Global::Data::GameDataContainer* container) {
  std::vector<Global::Data::SoldierTypeData*> types;
  // Without a type provider the list stays empty, and both components are still given it.
  if (container->soliderTypeDataProvider) types = container->soliderTypeDataProvider->data;
  if (spawnGenerator) {
    spawnGenerator->soldierDynamicData = container->soldierDynamicDataProvider;
    spawnGenerator->buildingData = container->userBuildingDynamicDataProvider;
    spawnGenerator->soldierTypeData = types;
  }
  if (spentController) spentController->soldierTypeData = types;
}

void FinishViewWiring::Wire(WarZone::WarManagement* management, engine::GameObject* view, engine::ui::Button* back,
                            engine::ui::Text* title, engine::Color victory, engine::Color defeat) {
  // The handlers capture raw pointers, so the view, title and management must live as long as
  // these subscriptions; the two colours are copied into them.
  _subscriptions.push_back(management->onFinish.Add([view] { view->SetActive(true); }));
  _subscriptions.push_back(management->onVictory.Add([title, victory] {
    title->text = "Victory";
    title->color = victory;
  }));
  _subscriptions.push_back(management->onDefeat.Add([title, defeat] {
    title->text = "Defeat";
    title->color = defeat;
  }));
  _subscriptions.push_back(back->onClick.Add([management] { management->BackToVillage(); }));
}

}  // namespace Scenes
