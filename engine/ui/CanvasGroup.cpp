/*
 * Works out the alpha and flags that reach an object by folding together the groups on it and its
 * ancestors.
 */
#include "engine/ui/CanvasGroup.h"

#include <vector>

#include "engine/core/GameObject.h"

namespace engine::ui {

CanvasGroup::State CanvasGroup::Apply(State above) const {
  float a = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha);
  if (ignoreParentGroups) return {a, interactable, blocksRaycasts};
  return {above.alpha * a, above.interactable && interactable, above.blocksRaycasts && blocksRaycasts};
}

CanvasGroup::State CanvasGroup::Combined(const GameObject* go) {
  // Collected bottom-up, applied top-down, stopping at a group that ignores its parents.
  std::vector<const CanvasGroup*> groups;
  bool stop = false;
  for (const GameObject* g = go; g && !stop; g = g->parentObject())
    if (g->MayHold(kCanvasGroupHint))
      for (const auto& c : g->components())
        if (CanvasGroup* cg = ComponentCast<CanvasGroup>(c.get()); cg && cg->enabled()) {
          groups.push_back(cg);
          // Ends the climb only: other groups on this same object are still collected.
          if (cg->ignoreParentGroups) stop = true;
        }
  // Starts opaque with both flags on, which is also the result without groups; alphas 0.5 and 0.4
  // give 0.2.
  State s;
  for (auto it = groups.rbegin(); it != groups.rend(); ++it) s = (*it)->Apply(s);
  return s;
}

}  // namespace engine::ui
