#include "game/interface/services/UIWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"

namespace InGameUI {

engine::ui::Button* MakeLabelledButton(engine::Transform* parent, const std::string& name, const std::string& label,
                                       engine::Vector2 size, engine::Vector2 at, engine::Color color) {
  engine::GameObject* go = engine::ui::CreateUIObject(name, parent);
  auto* rect = static_cast<engine::ui::RectTransform*>(go->transform());
  rect->setSizeDelta(size);
  rect->setAnchoredPosition(at);
  go->AddComponent<engine::ui::Image>()->color = color;
  auto* button = go->AddComponent<engine::ui::Button>();
  engine::GameObject* textObject = engine::ui::CreateUIObject("Label", go->transform());
  auto* textRect = static_cast<engine::ui::RectTransform*>(textObject->transform());
  textRect->setAnchorMin({0, 0});
  textRect->setAnchorMax({1, 1});
  textRect->setSizeDelta({0, 0});
  auto* text = textObject->AddComponent<engine::ui::Text>();
  text->text = label;
  text->fontSize = 18;
  text->alignment = engine::ui::TextAnchor::MiddleCenter;
  text->raycastTarget = false;
  return button;
}

void ShowOverlayPanel(engine::GameObject* panel, bool shown) {
  if (!panel) return;
  panel->SetActive(shown);
  if (engine::Transform* canvas = panel->transform()->parent()) canvas->gameObject()->SetActive(shown);
}

}  // namespace InGameUI
