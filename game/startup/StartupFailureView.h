// Shows why the start-up failed on the loading screen: the start-up data
// loader's failure message goes into the message text, whose object is
// activated. The message stays until the game quits.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Text;
}

namespace Core {

class GameDataManager;

class StartupFailureView final : public engine::MonoBehaviour {
 public:
  // Injection method.
  void Construct(GameDataManager* gameDataManager);

  void Show(const std::string& message);

  // Authored: the text, on an object kept inactive until a failure.
  engine::ui::Text* message = nullptr;

 private:
  std::vector<engine::Subscription> _subscriptions;
};

}  // namespace Core
