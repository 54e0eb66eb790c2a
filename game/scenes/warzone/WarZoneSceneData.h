// Scene-side wiring of the battle: what the scene's components are set up
// with from the game's data (the deck, levels and soldier types for the
// deployment bar and the spent summary), given at injection, before any of
// them is enabled; and the finish view's hooks and button.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
namespace Global::Data {
class GameDataContainer;
}
namespace WarZone {
class SoldierSpawnGenerator;
class UISoldierSpentController;
class WarManagement;
}  // namespace WarZone

namespace Scenes {

class WarZoneSceneData final : public engine::MonoBehaviour {
 public:
  void Construct(Global::Data::GameDataContainer* container);

  WarZone::SoldierSpawnGenerator* spawnGenerator = nullptr;
  WarZone::UISoldierSpentController* spentController = nullptr;
};

// Shows the finish view at every finish, titled "Victory" or "Defeat", and
// leads back to the village from its button.
class FinishViewWiring final : public engine::MonoBehaviour {
 public:
  void Wire(WarZone::WarManagement* management, engine::GameObject* view, engine::ui::Button* back,
            engine::ui::Text* title, engine::Color victory, engine::Color defeat);

 private:
  std::vector<engine::Subscription> _subscriptions;
};

}  // namespace Scenes
