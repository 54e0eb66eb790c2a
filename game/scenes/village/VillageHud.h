// The village HUD at the top-left of the village canvas, in a column: gold
// and elixir (icon, number and fill bar; a tap opens the currency's popup
// beside it), gems, the builders "{free}/{huts}" with their bar, and the
// test fill button under them (hidden unless the test settings ask for it).
// The top-right corner stays free for the Settings button.
#pragma once

namespace engine {
class GameObject;
}

namespace InGameUI {
class UICurrencyManager;
class UICurrencyWriter;
class UIWorkerWriter;
}  // namespace InGameUI

namespace Scenes {

struct VillageHud {
  InGameUI::UICurrencyManager* currencyManager = nullptr;
  InGameUI::UICurrencyWriter* currencyWriter = nullptr;
  InGameUI::UIWorkerWriter* workerWriter = nullptr;

  // Builds the HUD under the canvas; its components are injected with the scene.
  static VillageHud CreateOn(engine::GameObject* canvas);
};

}  // namespace Scenes
