// Something a canvas draws in its object's rect: the base of Image and Text.
// With raycastTarget it takes pointer hits (see EventSystem::RaycastAll);
// `enabled` (of the component) hides it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/LookupHints.h"

namespace engine::ui {

class Canvas;
class RectTransform;

class Graphic : public MonoBehaviour {
 public:
  Graphic() { AddLookupHints(kGraphicHint); }
  Color color = Color::white();
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  // The root canvas above (or on) the object, or nullptr.
  Canvas* canvas() const;
};

}  // namespace engine::ui
