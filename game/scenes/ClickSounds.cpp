#include "game/scenes/ClickSounds.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/startup/audio/AudioManager.h"
#include "game/startup/audio/GameSoundClick.h"

namespace Scenes {

void AddClickSounds(engine::GameObject* root) {
  for (engine::ui::Button* button : root->GetComponentsInChildren<engine::ui::Button>(true))
    if (!button->GetComponent<Core::GameSoundClick>()) button->gameObject()->AddComponent<Core::GameSoundClick>();
}

}  // namespace Scenes
