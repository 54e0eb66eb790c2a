// Sends the battle's start signal once the battle scene has loaded, when the
// battle came through the battle button (War) or a revenge; the scene's
// preparation buttons may send it too. Its preparation count-down is never
// made here, only disposed when one is present.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/core/events/GenericEventHandler.h"
#include "game/core/events/WarEvents.h"
#include "game/core/timers/LeftTime.h"
#include "game/core/timers/TimerCounter.h"
#include "game/startup/SceneTransitionManager.h"

namespace engine {
class Scene;
enum class LoadSceneMode;
namespace ui {
class Text;
}
}  // namespace engine

namespace WarZone {

class PrepareWarController final : public engine::MonoBehaviour {
 public:
  static constexpr const char* kWarZoneSceneName = "03_Warzone";

  void Construct(Core::SceneTransitionManager* sceneTransition);

  void OnSceneLoadedHandler(engine::Scene& scene, engine::LoadSceneMode mode);
  void OnTimerStart();
  void OnTimerFinish();
  void PrepareFinish();
  // For the scene's buttons.
  void FirstSoldierSelect();
  void StartMatchFromUserChose();

  void Handler(Events::InWarGameStateEvent& e);
  void VillageRequestHandler(Events::NextVillageRequestEvent& e);

  // Not used.
  Core::LeftTime LeftTime;
  engine::ui::Text* timerText = nullptr;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void DisposeCounter();
  static void PublishStart(bool isStart);

  std::unique_ptr<Core::TimerCounter> _timerPrepareCounter;
  Core::SceneTransitionManager* _sceneTransition = nullptr;
  engine::Subscription _sceneLoadedHook;
  std::unique_ptr<Events::GenericEventHandler<Events::InWarGameStateEvent>> _inWarGameStateEventHandler;
  std::unique_ptr<Events::GenericEventHandler<Events::NextVillageRequestEvent>> _nextVillageRequestEventHandler;
};

}  // namespace WarZone
