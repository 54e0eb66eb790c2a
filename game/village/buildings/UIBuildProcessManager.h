// The construction runner of a building (a building part): a newly placed
// building, or one loaded while still under construction, takes a builder
// and counts its build time down on a progress panel over it; the end frees
// the builder, tells the building's parts and the hub, clears the build date
// and writes the village map. A gem finish or the tutorial ends it at once.
// Every construction ends once: the end acts only while the job runs.
// Whether a building is under construction lives in its record's build date.
#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/village/buildings/VillageBuildingPart.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Text;
}
}  // namespace engine
namespace Core {
class TimerCounter;
class UIImageFiller;
}  // namespace Core
namespace Global::Data {
class BuildingDynamicDataProvider;
class CurrencyDataProvider;
class GameDataContainer;
}  // namespace Global::Data
namespace InVillage {
class InVillageBuildingsUpgradeAction;
class VillageWorkerSystemManager;
}  // namespace InVillage

namespace InVillage::Buildings {

// Keeps a panel over its building on screen. It sits on the panel, so it
// runs only while the panel shows: a village of idle buildings costs no
// frame time.
class UIPanelFollower : public engine::MonoBehaviour {
 public:
  void Follow();

  engine::Transform* target = nullptr;
  // Screen pixels above the target's point.
  float screenOffsetY = 40.0f;

 protected:
  void LateUpdate() override { Follow(); }
};

class UIBuildProcessManager : public VillageBuildingPart {
 public:
  UIBuildProcessManager();
  ~UIBuildProcessManager() override;

  void Construct(VillageWorkerSystemManager* villageWorkerSystemManager,
                 InVillageBuildingsUpgradeAction* inVillageBuildingsUpgradeAction,
                 Global::Data::GameDataContainer* gameDataContainer);

  // The construction starts only when the placement is confirmed.
  void BuildInitialize(engine::Vector2Int) override {}
  void LoadInitialize(engine::Vector2Int midPoint) override;
  void OnCompleteBuild() override;

  // A gem finish; acts only for its own building's id, and is heard only
  // while a construction runs.
  void OnBuildingGemEndActionHandler(int uniqueId);
  // Ends the running construction at once, whatever time is left.
  void FinishBuildingProcessManuel();

  bool IsRunning() const { return _isRunning; }
  const Core::TimerCounter* Timer() const { return _buildingBuildProcessTimerCounter.get(); }

  // The runner of `building`, which builds its own progress panel on an
  // overlay canvas when a construction first shows it (most buildings of a
  // village never do).
  static UIBuildProcessManager* CreateOn(engine::GameObject* building);

  // Authored.
  engine::GameObject* panel = nullptr;
  Core::UIImageFiller* imageFiller = nullptr;
  engine::ui::Text* text = nullptr;

 protected:
  void OnDestroy() override;

 private:
  void StartTimer(int leftSeconds);
  void ListenForGemEnd();
  void OnTimerChange(int day, int hour, int minute, int second);
  void OnTimerFinish();
  void OnCompleteBuildingProcess();
  void PanelDeActive();
  void StopTimer();
  void BuildPanel();

  VillageWorkerSystemManager* _villageWorkerSystemManager = nullptr;
  InVillageBuildingsUpgradeAction* _inVillageUpgradeAction = nullptr;
  Global::Data::CurrencyDataProvider* _currencyDataProvider = nullptr;
  engine::WeakRef<Global::Data::BuildingDynamicDataProvider> _buildingDynamicDataProvider;
  std::unique_ptr<Core::TimerCounter> _buildingBuildProcessTimerCounter;
  engine::Subscription _gemEndHandler;
  bool _isRunning = false;
  // Begun by a placement here, not resumed from the save.
  bool _isFirstBuild = false;
  bool _buildsOwnPanel = false;
};

}  // namespace InVillage::Buildings
