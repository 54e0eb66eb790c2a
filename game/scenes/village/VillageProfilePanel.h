// The village's player profile: the "Profile" button and the combat power
// ("CP n") on the village canvas, and the Profile panel with the player's
// name and the first four soldier kinds, each with its level or "Locked".
#pragma once

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace InGameUI {
class InVillageUserRankWriter;
class PlayerProfileManager;
}  // namespace InGameUI

namespace Scenes {

struct VillageProfilePanel {
  InGameUI::PlayerProfileManager* manager = nullptr;
  InGameUI::InVillageUserRankWriter* rankWriter = nullptr;
  engine::ui::Button* openButton = nullptr;
  engine::ui::Button* closeButton = nullptr;
  engine::ui::Text* rankText = nullptr;

  // Builds the button, the figure and the hidden panel under the canvas.
  static VillageProfilePanel CreateOn(engine::GameObject* canvas);
};

}  // namespace Scenes
