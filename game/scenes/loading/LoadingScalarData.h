// The scalar player values' project-wide pieces of the loading scene: the
// provider with its authored lists and local save item, and the experience
// handler that counts obstacle removals in any village.
#pragma once

namespace engine {
class GameObject;
}

namespace Scenes {

void AddScalarData(engine::GameObject* root);

}  // namespace Scenes
