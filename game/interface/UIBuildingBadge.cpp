/*
 * Makes a text badge under a building and keeps it at the building's place on screen. The badge is
 * returned hidden, and FollowBuilding skips hidden badges, so the caller shows it first and then
 * calls FollowBuilding as the view or the building moves. The caller also holds the remembered
 * position between calls.
 */
#include "game/interface/UIBuildingBadge.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "game/interface/services/UIWidgets.h"

namespace InGameUI {

engine::GameObject* MakeBuildingBadge(engine::Transform* building, const std::string& name, const std::string& label,
                                      engine::Color color) {
  engine::GameObject* canvasObject = engine::ui::CreateUIObject(name + "Canvas", building);
  // With the buildings' other widgets, under the village's own canvas.
  canvasObject->AddComponent<engine::ui::Canvas>()->sortingOrder = 10;
  engine::GameObject* badge = engine::ui::CreateUIObject(name, canvasObject->transform());
  static_cast<engine::ui::RectTransform*>(badge->transform())->setSizeDelta({96, 22});
  auto* back = badge->AddComponent<engine::ui::Image>();
  back->color = color;
  back->raycastTarget = false;
  engine::GameObject* textObject = engine::ui::CreateUIObject("Label", badge->transform());
  auto* rect = static_cast<engine::ui::RectTransform*>(textObject->transform());
  // Anchors on the parent's opposite corners with a zero size delta stretch the label over the
  // whole badge, so it follows the badge's size.
  rect->setAnchorMin({0, 0});
  rect->setAnchorMax({1, 1});
  rect->setSizeDelta({0, 0});
  auto* text = textObject->AddComponent<engine::ui::Text>();
  text->text = label;
  text->fontSize = 15;
  text->alignment = engine::ui::TextAnchor::MiddleCenter;
  // Dark ink on light badges, light ink on dark ones.
  const float lightness = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
  // For example, (1, 0.9, 0.2) weighs about 0.85 and gets the dark ink, while (0.1, 0.2, 0.5)
  // weighs about 0.20 and gets kPanelInk.
  text->color = lightness > 0.55f ? engine::Color(0.08f, 0.08f, 0.08f, 1) : kPanelInk;
  text->raycastTarget = false;
  ShowOverlayPanel(badge, false);
  return badge;
}

void FollowBuilding(engine::GameObject* badge, engine::Transform* building, float offsetY,
                    std::optional<engine::Vector3>& last) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera || !badge || !building || !badge->activeSelf()) return;
  const engine::Vector3 screen = camera->WorldToScreenPoint(building->position());
  const engine::Vector3 at{screen.x, screen.y + offsetY, 0};
  // An empty `last` forces the first placement. Each badge needs its own: a new badge given
  // another's `last` would stay unplaced while the computed position is unchanged.
  if (last && *last == at) return;
  badge->transform()->setPosition(at);
  last = at;
}

}  // namespace InGameUI
