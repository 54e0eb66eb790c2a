#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> all;
  return all;
}
}  // namespace

Canvas::Canvas() { Registry().push_back(this); }

Canvas::~Canvas() { std::erase(Registry(), this); }

const std::vector<Canvas*>& Canvas::All() { return Registry(); }

float Canvas::scaleFactor() const {
  auto* scaler = GetComponent<CanvasScaler>();
  float s = scaler && scaler->enabled()
                ? scaler->ComputeScaleFactor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())})
                : 1.0f;
  // A zero or negative scale would collapse (or flip) the whole UI.
  return s > 1e-4f ? s : 1e-4f;
}

// An object keeps the transform it was made with.
RectTransform* Canvas::rectTransform() const {
  if (!rect_) rect_ = dynamic_cast<RectTransform*>(transform());
  return rect_;
}

Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  for (GameObject* g = gameObject()->parentObject(); g; g = g->parentObject())
    if (Canvas* c = g->GetComponent<Canvas>(); c && c->enabled()) root = c;
  return root;
}

void Canvas::UpdateRootRect() {
  if (isRootCanvas()) DriveRootRect();
}

void Canvas::DriveRootRect() {
  RectTransform* rt = rectTransform();
  if (!rt) return;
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
