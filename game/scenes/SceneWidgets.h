// Placeholder interface pieces the scenes lay out from code: rects pinned by
// their top-left corner, flat colour backings and labels.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "game/interface/services/UIWidgets.h"

namespace Scenes {

inline engine::ui::RectTransform* Rect(engine::GameObject* go) {
  return static_cast<engine::ui::RectTransform*>(go->transform());
}

// A child rect of `size` whose top-left corner sits at `at` from its parent's top-left.
inline engine::GameObject* TopLeft(engine::Transform* parent, const std::string& name, engine::Vector2 size,
                                   engine::Vector2 at) {
  engine::GameObject* go = engine::ui::CreateUIObject(name, parent);
  Rect(go)->setAnchorMin({0, 1});
  Rect(go)->setAnchorMax({0, 1});
  Rect(go)->setPivot({0, 1});
  Rect(go)->setSizeDelta(size);
  Rect(go)->setAnchoredPosition(at);
  return go;
}

inline engine::ui::Image* Paint(engine::GameObject* go, engine::Color color, bool takesHits = false) {
  auto* image = go->AddComponent<engine::ui::Image>();
  image->color = color;
  image->raycastTarget = takesHits;
  return image;
}

// A text in a top-left pinned rect; it takes no hits.
inline engine::ui::Text* Label(engine::Transform* parent, const std::string& name, const std::string& text, int size,
                               engine::Vector2 rectSize, engine::Vector2 at,
                               engine::ui::TextAnchor alignment = engine::ui::TextAnchor::MiddleLeft,
                               engine::Color color = InGameUI::kPanelInk) {
  auto* label = TopLeft(parent, name, rectSize, at)->AddComponent<engine::ui::Text>();
  label->text = text;
  label->fontSize = size;
  label->alignment = alignment;
  label->color = color;
  label->raycastTarget = false;
  return label;
}

}  // namespace Scenes
