/*
 * Measures each child once, then walks the run a second time to hand each one a slot; the axis
 * index lets the same arithmetic serve rows and columns. Sizes come from ChildSize and results go
 * out through Place, whose offsets count x right and y down.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine::ui {
namespace {
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

void HorizontalOrVerticalLayoutGroup::LayoutAlong(int axis, const std::vector<RectTransform*>& children,
                                                  Vector2 inner) {
  const int cross = 1 - axis;
  std::vector<Vector2> sizes;
  // Needs at least one child, since size() - 1 is unsigned; SetDirty returns before Layout when
  // its list is empty.
  float total = spacing * static_cast<float>(children.size() - 1);
  for (RectTransform* c : children) {
    sizes.push_back(ChildSize(c));
    total += At(sizes.back(), axis);
  }
  const float alignAlong = axis == 0 ? HorizontalFraction(childAlignment) : VerticalFractionFromTop(childAlignment);
  const float alignCross = cross == 0 ? HorizontalFraction(childAlignment) : VerticalFractionFromTop(childAlignment);
  const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;

  // Only one of these becomes non-zero: two 30-wide children with spacing 10 in a width of 100
  // leave 30, so expanding widens each slot by 15, while otherwise a fraction of 0.5 starts the
  // run at 15.
  float extra = 0, pos = 0;
  if (expand && At(inner, axis) > total)
    extra = (At(inner, axis) - total) / static_cast<float>(children.size());
  else
    pos = (At(inner, axis) - total) * alignAlong;

  for (size_t i = 0; i < children.size(); ++i) {
    Vector2 size = sizes[i];
    float slot = At(size, axis) + extra;
    Vector2 offset;
    At(offset, axis) = pos + (slot - At(size, axis)) * alignAlong;
    At(offset, cross) = (At(inner, cross) - At(size, cross)) * alignCross;
    Place(children[i], offset, size);
    pos += slot + spacing;
  }
}

}  // namespace engine::ui
