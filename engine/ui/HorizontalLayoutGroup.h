// Lays out its children left to right (see HorizontalOrVerticalLayoutGroup).
#pragma once

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine::ui {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 protected:
  void Layout(const std::vector<RectTransform*>& children, Vector2 innerSize) override {
    LayoutAlong(0, children, innerSize);
  }
};

}  // namespace engine::ui
