// Base of the layout groups: they place their active children (inactive
// ones take no slot, nor do children whose LayoutElement ignores layout)
// inside their rect less the padding, from the top-left. A placed child is
// anchored to the group's top-left corner and keeps its size unless a
// LayoutElement gives a preferred one (grids use cellSize). Layout runs in
// LateUpdate every frame, when the group is enabled, and at once on SetDirty
// (for code that reads the positions in the same frame).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"

namespace engine::ui {

class RectTransform;

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public MonoBehaviour {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  void SetDirty();
  RectTransform* rectTransform() const;

 protected:
  void OnEnable() override { SetDirty(); }
  void LateUpdate() override { SetDirty(); }

  virtual void Layout(const std::vector<RectTransform*>& children, Vector2 innerSize) = 0;
  // A child's size before layout: its preferred size, else its rect's.
  static Vector2 ChildSize(const RectTransform* child);
  // Puts the child's top-left corner at `offset` (x right, y down) from the
  // group's top-left inner corner, with the given size.
  void Place(RectTransform* child, Vector2 offset, Vector2 size) const;
};

}  // namespace engine::ui
