#include "engine/ui/GraphicWalk.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/LoadedRoots.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

void FindRootCanvases(GameObject* go, std::vector<Canvas*>& out) {
  if (!go->activeInHierarchy() || go->IsDestroyRequested()) return;
  if (Canvas* c = go->GetComponent<Canvas>(); c && c->enabled()) {
    out.push_back(c);
    return;  // canvases further down belong to this one
  }
  for (size_t i = 0; i < go->children().size(); ++i) FindRootCanvases(go->children()[i].get(), out);
}

void Visit(GameObject* go, Canvas* root, CanvasGroup::State groups, bool isRoot, std::vector<GraphicEntry>& out) {
  if (!go->activeInHierarchy() || go->IsDestroyRequested()) return;
  if (!isRoot)
    if (Canvas* nested = go->GetComponent<Canvas>(); nested && !nested->enabled()) return;
  auto* rt = dynamic_cast<RectTransform*>(go->transform());
  if (rt && !isRoot) rt->SyncPosition();
  for (CanvasGroup* cg : go->GetComponents<CanvasGroup>())
    if (cg->enabled()) groups = cg->Apply(groups);
  if (rt)
    for (Graphic* g : go->GetComponents<Graphic>())
      if (g->enabled()) out.push_back({g, rt, root, groups.alpha, groups.blocksRaycasts});
  for (size_t i = 0; i < go->children().size(); ++i) Visit(go->children()[i].get(), root, groups, false, out);
}

float Cross(Vector2 a, Vector2 b, Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

}  // namespace

std::vector<GraphicEntry> CollectGraphics() {
  std::vector<Canvas*> canvases;
  for (GameObject* root : LoadedRootObjects()) FindRootCanvases(root, canvases);
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<GraphicEntry> out;
  for (Canvas* c : canvases) {
    c->UpdateRootRect();
    GameObject* go = c->gameObject();
    CanvasGroup::State above = go->parentObject() ? CanvasGroup::Combined(go->parentObject()) : CanvasGroup::State{};
    Visit(go, c, above, true, out);
  }
  return out;
}

bool ScreenQuadContains(const RectTransform& rect, Vector2 p) {
  Vector3 c3[4];
  rect.GetWorldCornersUnsynced(c3);
  Vector2 c[4];
  for (int i = 0; i < 4; ++i) c[i] = Vector2(c3[i]);
  // Corners run clockwise or, if mirrored, counter-clockwise: the point must be
  // on the same side of every edge. A quad of no area takes no hits.
  float area = Cross(c[0], c[1], c[2]);
  if (area == 0) return false;
  for (int i = 0; i < 4; ++i) {
    float s = Cross(c[i], c[(i + 1) % 4], p);
    if (s * area < 0) return false;
  }
  return true;
}

}  // namespace engine::ui
