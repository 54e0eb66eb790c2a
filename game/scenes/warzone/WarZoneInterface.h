// The battle's own panels beside the deployment bar, the loot numbers and
// the finish view: the opponent's profile and flag, the preparation panel,
// the in-battle panel, the win and lose panels and the finish-loot panel,
// with the raid loot, the stars and the finish record behind them.
//
// Only the profile, the flag and the preparation panel's hiding at the start
// signal are driven by the running battle; the other panels wait for events
// nothing publishes and are placed hidden. The live finish is the finish
// view's.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/battle/panels/SoldierSpentEventHandler.h"

namespace engine {
class Animator;
class Scene;
class Transform;
namespace ui {
class Image;
}
}  // namespace engine
namespace Global::Data {
class GameDataContainer;
}
namespace WarZone {
class LootDataManager;
class WarFinishDataController;
}  // namespace WarZone

namespace Scenes {

// The interface's scene-side wiring: the village maps and tables the raid
// pieces are set up with (the player's map stands in for the opponent's,
// which is generated and has none), given at injection; and the buttons'
// hooks, which end with it.
class BattleInterfaceWiring final : public engine::MonoBehaviour {
 public:
  void Construct(Global::Data::GameDataContainer* container);
  void Keep(engine::Subscription subscription) { _subscriptions.push_back(std::move(subscription)); }

  WarZone::LootDataManager* lootDataManager = nullptr;
  WarZone::WarFinishDataController* finishRecord = nullptr;

 private:
  std::vector<engine::Subscription> _subscriptions;
};

// Counts the soldiers of each DecrementSoldierEvent while enabled.
class SoldierSpentCounter final : public engine::MonoBehaviour {
 public:
  const WarZone::SoldierSpentEventHandler* Handler() const { return _handler.get(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::unique_ptr<WarZone::SoldierSpentEventHandler> _handler;
};

// The flag's picture: the image shows the sprite named by the animator's
// controller, as no clips are played.
class AnimatorSprite final : public engine::MonoBehaviour {
 public:
  engine::Animator* animator = nullptr;
  engine::ui::Image* image = nullptr;

 protected:
  void Update() override;

 private:
  std::string _shown;
};

// Adds the panels under the canvas and the raid pieces to the scene, and
// the raid's two installers to the scene's.
void AddBattleInterface(engine::Scene& scene, engine::Transform* canvas);

}  // namespace Scenes
