// Every interface button plays the default tap when pressed: a
// GameSoundClick on each button under a root that has none yet.
#pragma once

namespace engine {
class GameObject;
}

namespace Scenes {

void AddClickSounds(engine::GameObject* root);

}  // namespace Scenes
