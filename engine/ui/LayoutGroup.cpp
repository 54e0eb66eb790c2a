/*
 * Gathers the children that take part, passes them with the padded inner size to the subclass's
 * Layout, and provides ChildSize and Place for measuring and positioning them. No list or size is
 * kept between passes, so each SetDirty starts afresh from the current children.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform* LayoutGroup::rectTransform() const { return transform()->AsRect(); }

void LayoutGroup::SetDirty() {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  std::vector<RectTransform*> children;
  for (auto& child : gameObject()->children()) {
    if (!child->activeSelf() || child->IsDestroyRequested()) continue;
    auto* crt = child->transform()->AsRect();
    if (!crt) continue;
    auto* le = child->GetComponent<LayoutElement>();
    if (le && le->enabled() && le->ignoreLayout) continue;
    children.push_back(crt);
  }
  if (children.empty()) return;
  Rect r = rt->rect();
  // The inner size can be negative when the padding exceeds the rect.
  Layout(children, {r.width - static_cast<float>(padding.left + padding.right),
                    r.height - static_cast<float>(padding.top + padding.bottom)});
}

Vector2 LayoutGroup::ChildSize(const RectTransform* child) {
  Vector2 size = child->rect().size();
  if (auto* le = child->gameObject()->GetComponent<LayoutElement>(); le && le->enabled()) {
    if (le->preferredWidth >= 0) size.x = le->preferredWidth;
    if (le->preferredHeight >= 0) size.y = le->preferredHeight;
  }
  return size;
}

void LayoutGroup::Place(RectTransform* child, Vector2 offset, Vector2 size) const {
  float x = static_cast<float>(padding.left) + offset.x;
  float yDown = static_cast<float>(padding.top) + offset.y;
  // With both anchors on one point the parent's size adds nothing, so sizeDelta is the child's
  // actual size.
  child->setAnchorMin({0, 1});
  child->setAnchorMax({0, 1});
  child->setSizeDelta(size);
  Vector2 p = child->pivot();
  // The anchored position places the pivot and y grows upward: a 40 by 20 child with a centred
  // pivot, at x 10 and yDown 5, gets (30, -15).
  child->setAnchoredPosition({x + size.x * p.x, -yDown - size.y * (1 - p.y)});
}

}  // namespace engine::ui
