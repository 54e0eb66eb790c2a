#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LookupHints.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {
// In creation order. A canvas that goes leaves a null hole (O(1): a village
// unload frees thousands), compacted before the list is next read.
struct CanvasRegistry {
  std::vector<Canvas*> all;
  size_t holes = 0;
};
CanvasRegistry& Registry() {
  static CanvasRegistry registry;
  return registry;
}
}  // namespace

Canvas::Canvas() {
  AddLookupHints(kCanvasHint);
  CanvasRegistry& r = Registry();
  registryIndex_ = r.all.size();
  r.all.push_back(this);
}

Canvas::~Canvas() {
  CanvasRegistry& r = Registry();
  r.all[registryIndex_] = nullptr;
  ++r.holes;
}

const std::vector<Canvas*>& Canvas::All() {
  CanvasRegistry& r = Registry();
  if (r.holes > 0) {
    size_t kept = 0;
    for (Canvas* c : r.all)
      if (c) {
        c->registryIndex_ = kept;
        r.all[kept++] = c;
      }
    r.all.resize(kept);
    r.holes = 0;
  }
  return r.all;
}

float Canvas::scaleFactor() const {
  auto* scaler = GetComponent<CanvasScaler>();
  float s =
      scaler && scaler->enabled()
          ? scaler->ComputeScaleFactor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())})
          : 1.0f;
  // A zero or negative scale would collapse (or flip) the whole UI.
  return s > 1e-4f ? s : 1e-4f;
}

// An object keeps the transform it was made with.
RectTransform* Canvas::rectTransform() const {
  if (!rect_) rect_ = transform()->AsRect();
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
  if (!rt || isWorldSpace()) return;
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
