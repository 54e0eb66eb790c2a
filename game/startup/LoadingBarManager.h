// The loading screen's bar. It follows the start-up data loader's progress:
// every frame the fill moves toward the last reported value by the share
// frame time x 2.5 of the gap, the text shows the fill as "{0}%" (rounded
// half to even), and once the fill reaches 0.99, which only the final report
// of 1 brings about, the panel hides and the bar stops.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace Core {

class GameDataManager;

class LoadingBarManager final : public engine::MonoBehaviour {
 public:
  // Injection method: follows the loader's progress from now on.
  void Construct(GameDataManager* gameDataManager);

  bool IsLoading() const { return _isLoading; }
  float TargetFillAmount() const { return _targetFillAmount; }

  // Authored.
  engine::ui::Image* loadingBarFill = nullptr;
  engine::GameObject* panel = nullptr;
  engine::ui::Text* barPercent = nullptr;

 protected:
  void Start() override;
  void Update() override;

 private:
  void OnLoadProgressMovedHandler(float progress);

  float _targetFillAmount = 0;
  bool _isLoading = false;
  // The loader may outlive the bar; the bar's handler goes with the bar.
  std::vector<engine::Subscription> _subscriptions;
};

}  // namespace Core
