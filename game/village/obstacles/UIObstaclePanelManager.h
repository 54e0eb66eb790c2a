// The obstacle part that runs a removal: the request (a free builder and the
// price), the one-second count-down with its progress panel over the
// obstacle, the cancel (half the price back) and the completion (the reward,
// experience, the freed cells, the record gone from the map, the builder
// home, the obstacle destroyed). Every obstacle hears every request and acts
// only on its own. Nothing of a removal is saved: leaving the village ends it
// with the obstacle in place and the price spent.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/village/buildings/VillageBuildingPart.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine
namespace Core {
class TimerCounter;
}
namespace Global::Data {
class BuildingDynamicDataProvider;
class GameDataContainer;
}  // namespace Global::Data

namespace InVillage {
class UIBuildingButtonActionManager;
class VillageCurrencyManager;
class VillageWorkerSystemManager;
namespace Map {
class GameGrid;
}
}  // namespace InVillage

namespace InVillage::Buildings {

class UIObstaclePanelManager : public VillageBuildingPart {
 public:
  UIObstaclePanelManager();
  ~UIObstaclePanelManager() override;

  void Construct(UIBuildingButtonActionManager* uiBuildingButtonActionManager,
                 VillageCurrencyManager* villageCurrencyManager, VillageWorkerSystemManager* villageWorkerSystemManager,
                 Map::GameGrid* gameGrid, Global::Data::GameDataContainer* gameDataContainer);

  void OnRemoveObstacleClick(BuildingSharedData* sharedData);
  void OnCloseRemoveObstacleClick(BuildingSharedData* sharedData);

  bool IsRemoving() const;
  // Seconds the running removal started with.
  int RemoveTime() const { return _removeTime; }
  const Core::TimerCounter* Timer() const { return _obstacleRemoveTimerCounter.get(); }

  // Builds the progress panel (hidden) on an overlay canvas over `obstacle`.
  static UIObstaclePanelManager* CreateOn(engine::GameObject* obstacle);

  // Authored.
  engine::GameObject* panel = nullptr;
  engine::ui::Image* fillImage = nullptr;
  engine::ui::Text* timerText = nullptr;
  // Screen pixels above the obstacle's point.
  float screenOffsetY = 50.0f;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  bool IsOwn(const BuildingSharedData* sharedData) const;
  void Subscribe();
  void Unsubscribe();
  void StartRemoveProcess();
  void StopRemoveProcess();
  void UpdateTimeText(int time);
  void OnTimerChange(int day, int hour, int minute, int second);
  void OnCompleteRemoveObstacle();
  void ShowPanel(bool show);
  void FollowObstacle();
  static void Notify(const std::string& message);

  UIBuildingButtonActionManager* _uiBuildingButtonActionManager = nullptr;
  VillageCurrencyManager* _villageCurrencyManager = nullptr;
  Map::GameGrid* _gameGrid = nullptr;
  std::unique_ptr<Core::TimerCounter> _obstacleRemoveTimerCounter;
  VillageWorkerSystemManager* _villageWorkerSystemManager = nullptr;
  engine::WeakRef<Global::Data::BuildingDynamicDataProvider> _buildingDynamicDataProvider;
  int _removeTime = 0;
  bool subscribed_ = false;
  std::vector<engine::Subscription> _subscriptions;
};

}  // namespace InVillage::Buildings
