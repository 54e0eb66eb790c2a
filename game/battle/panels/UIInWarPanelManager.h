// The in-battle panel: the star row, the destroyed share and the surrender
// button that becomes the finish button at the first star. The start signal
// shows the panel. Stars light in order whatever number the event carries.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/battle/panels/CollectStarEventHandler.h"
#include "game/battle/panels/DamagePercentEventHandler.h"
#include "game/core/events/EventHandler.h"
#include "game/core/events/WarEvents.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace WarZone {

// Passes whether the battle state is Start to its callback.
class UIInWarStarter final : public Events::EventHandler<Events::InWarGameStateEvent> {
 public:
  using Callback = std::function<void(bool)>;

  explicit UIInWarStarter(Callback action);

  void Handle(Events::InWarGameStateEvent& e) override;

 private:
  Callback _action;
};

class UIInWarPanelManager final : public engine::MonoBehaviour {
 public:
  void PanelInitialize(bool isWarGameStart);
  void ButtonActivator(bool isFinishWarActive);
  void StarUpdate(Events::CollectStarEvent& e);
  void StarActivator(int starIndex);
  void DamageTextUpdate(Events::DestroyBuildingEvent& e);
  void OnSurrenderButtonClick();
  void OnFinishWarButtonClick();

  // Set on the scene.
  engine::GameObject* panelWarZone = nullptr;
  engine::ui::Button* surrenderButton = nullptr;
  engine::ui::Button* finishWarButton = nullptr;
  engine::ui::Text* totalDamageText = nullptr;
  std::vector<engine::ui::Image*> stars;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::unique_ptr<CollectStarEventHandler> _starController;
  std::unique_ptr<DamagePercentEventHandler> _damageTextUpdater;
  std::unique_ptr<UIInWarStarter> _inWarStarter;
  int _starCount = 0;
};

}  // namespace WarZone
