#include "game/scenes/ClickSounds.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/LookupHints.h"
#include "game/startup/audio/AudioManager.h"
#include "game/startup/audio/GameSoundClick.h"

namespace Scenes {

// Only objects that ever held a button are searched: a building's template
// has none until its widgets are built, and a village has thousands of them.
void AddClickSounds(engine::GameObject* root) {
  std::vector<engine::GameObject*> holders;
  root->Walk(true, [&](const engine::GameObject& go) {
    if (go.MayHold(engine::ui::kButtonHint)) holders.push_back(const_cast<engine::GameObject*>(&go));
    return true;
  });
  for (engine::GameObject* go : holders)
    for (engine::ui::Button* button : go->GetComponents<engine::ui::Button>())
      if (!button->GetComponent<Core::GameSoundClick>()) go->AddComponent<Core::GameSoundClick>();
}

}  // namespace Scenes
