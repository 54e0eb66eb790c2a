// Fades and switches a whole piece of UI: alpha multiplies the colours of
// every graphic below; interactable false disables the selectables below;
// blocksRaycasts false lets pointers pass through the graphics below. Nested
// groups combine (alphas multiply, flags AND) up to one that ignores its
// parents.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/LookupHints.h"

namespace engine::ui {

class CanvasGroup : public MonoBehaviour {
 public:
  CanvasGroup() { AddLookupHints(kCanvasGroupHint); }
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  struct State {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  // What the enabled groups on the object and above it add up to.
  static State Combined(const GameObject* go);
  // Folds this group into the state of the groups above it.
  State Apply(State above) const;
};

}  // namespace engine::ui
