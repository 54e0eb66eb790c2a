/*
 * Switches a panel and its parent object together; a panel without a parent is switched alone.
 */
#include "game/interface/OverlayPanel.h"

#include "engine/core/GameObject.h"

namespace InGameUI {

void ShowOverlayPanel(engine::GameObject* panel, bool shown) {
  if (!panel) return;
  panel->SetActive(shown);
  if (engine::Transform* canvas = panel->transform()->parent()) canvas->gameObject()->SetActive(shown);
}

}  // namespace InGameUI
