#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

float Canvas::scaleFactor() const {
  auto* scaler = GetComponent<CanvasScaler>();
  float s = scaler && scaler->enabled()
                ? scaler->ComputeScaleFactor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())})
                : 1.0f;
  // A zero or negative scale would collapse (or flip) the whole UI.
  return s > 1e-4f ? s : 1e-4f;
}

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  for (GameObject* g = gameObject()->parentObject(); g; g = g->parentObject())
    if (Canvas* c = g->GetComponent<Canvas>(); c && c->enabled()) root = c;
  return root;
}

void Canvas::UpdateRootRect() {
  RectTransform* rt = rectTransform();
  if (!rt || !isRootCanvas()) return;
  float s = scaleFactor();
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  rt->DriveAsCanvasRoot({w / s, h / s}, s, {w / 2, h / 2, 0});
}

void Canvas::Awake() {
  // Pointer events reach the UI without a scene object for them.
  EventSystem::current();
  UpdateRootRect();
}

}  // namespace engine::ui
