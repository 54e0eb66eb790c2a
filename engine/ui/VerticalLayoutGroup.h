// Lays out its children top to bottom (see HorizontalOrVerticalLayoutGroup).
#pragma once

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine::ui {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 protected:
  void Layout(const std::vector<RectTransform*>& children, Vector2 innerSize) override {
    LayoutAlong(1, children, innerSize);
  }
};

}  // namespace engine::ui
