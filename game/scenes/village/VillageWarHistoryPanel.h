// The village's war history: a "War history" button on the village canvas
// and the panel it opens, with the "Defences" and "Attacks" tabs, a row per
// battle and buttons that page through a long list.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace InGameUI {
class WarHistoryManager;
}

namespace Scenes {

struct VillageWarHistoryPanel {
  InGameUI::WarHistoryManager* manager = nullptr;
  engine::ui::Button* openButton = nullptr;
  engine::ui::Button* closeButton = nullptr;
  engine::ui::Button* defencesTab = nullptr;
  engine::ui::Button* attacksTab = nullptr;

  // Builds the button and the hidden panel under the canvas.
  static VillageWarHistoryPanel CreateOn(engine::GameObject* canvas);
};

// Keeps the panel's button wiring for as long as the panel lives.
class ClickBindings final : public engine::MonoBehaviour {
 public:
  std::vector<engine::Subscription> clicks;
};

// Moves a list's content a page up or down inside its masked view.
class ListPager final : public engine::MonoBehaviour {
 public:
  void Bind(engine::ui::Button* up, engine::ui::Button* down);
  void Page(int pages);

  engine::ui::RectTransform* content = nullptr;
  float viewHeight = 0;
  float rowStep = 0;

 private:
  engine::Subscription _up;
  engine::Subscription _down;
};

}  // namespace Scenes
