// The Shop's build menu: one build button per buildable kind (every kind of
// Resources, Defence, Traps, Army and Wall that has a building template),
// the category tabs and the builder-hut button, laid out for a page of about
// 1100 x 520.
#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Scenes {

// Builds the menu under the page; the tabs open on Army.
void AddBuildMenu(engine::Transform* shopPage);

}  // namespace Scenes
