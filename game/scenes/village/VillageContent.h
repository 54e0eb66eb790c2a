// What the village scene ("02_Village") holds beyond the camera and ground of
// the world builder: the village installer, the village's scene services
// (spawner, recorder, map input, builders, camera steering and gestures), the
// interface screens the installer finds, the canvas with the building action
// bar, the notifications and the settings (button and volume panel), and the
// building templates of the catalogue. Every interface button plays a tap.
// A camera or ground the scene does not have yet is made here.
#pragma once

namespace engine {
class Scene;
}

namespace Scenes {

void BuildVillageContent(engine::Scene& scene);

}  // namespace Scenes
