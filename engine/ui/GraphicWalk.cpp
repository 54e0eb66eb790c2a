#include "engine/ui/GraphicWalk.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine::ui {
namespace {

// A root canvas is drawn unless an object above it is being destroyed; an
// enabled canvas above makes it part of that one instead.
bool IsDrawnRoot(const GameObject* go) {
  for (const GameObject* g = go->parentObject(); g; g = g->parentObject()) {
    if (g->IsDestroyRequested()) return false;
    if (!g->MayHold(kCanvasHint)) continue;
    for (const auto& c : g->components())
      if (const Canvas* above = ComponentCast<Canvas>(c.get())) {
        if (above->enabled()) return false;
        break;
      }
  }
  return true;
}

// Rank of the scene that draws `go`: loaded scenes in order, then the kept
// objects; -1 when it is not drawn.
int DrawnSceneRank(const GameObject* go) {
  const Scene* scene = go->scene();
  if (!scene) return -1;
  const int count = SceneManager::sceneCount();
  for (int i = 0; i < count; ++i)
    if (SceneManager::GetSceneAt(i) == scene) return scene->isLoaded() ? i : -1;
  return scene == &SceneManager::DontDestroyOnLoadScene() ? count : -1;
}

// parentRect: the parent's rect as just brought up to date (null: the parent
// is no rect); the root asks its own. clip: the nearest masking rect above.
void Visit(GameObject* go, Canvas* root, CanvasGroup::State groups, bool isRoot, const Rect* parentRect,
           const RectTransform* clip, std::vector<GraphicEntry>& out) {
  if (!go->activeInHierarchy() || go->IsDestroyRequested()) return;
  // Walked every frame over every shown panel: the component list is read in
  // place, without the lists GetComponents builds.
  const auto& components = go->components();
  if (!isRoot && go->MayHold(kCanvasHint))
    for (const auto& c : components)
      if (Canvas* nested = ComponentCast<Canvas>(c.get())) {
        if (!nested->enabled()) return;
        break;
      }
  auto* rt = go->transform()->AsRect();
  Rect own;
  if (rt) own = isRoot ? rt->rect() : rt->SyncPositionIn(parentRect);
  if (go->MayHold(kCanvasGroupHint))
    for (const auto& c : components)
      if (CanvasGroup* cg = ComponentCast<CanvasGroup>(c.get()); cg && cg->enabled()) groups = cg->Apply(groups);
  if (rt && go->MayHold(kRectMaskHint))
    for (const auto& c : components)
      if (const RectMask* mask = ComponentCast<RectMask>(c.get()); mask && mask->enabled()) clip = rt;
  if (rt && go->MayHold(kGraphicHint))
    for (const auto& c : components)
      if (Graphic* g = ComponentCast<Graphic>(c.get()); g && g->enabled())
        out.push_back({g, rt, root, groups.alpha, groups.blocksRaycasts, clip});
  const Rect* childrenParent = rt ? &own : nullptr;
  for (size_t i = 0; i < go->children().size(); ++i)
    Visit(go->children()[i].get(), root, groups, false, childrenParent, clip, out);
}

float Cross(Vector2 a, Vector2 b, Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

}  // namespace

std::vector<GraphicEntry> CollectGraphics() {
  struct Root {
    Canvas* canvas;
    int sortingOrder;
    int sceneRank;
    CanvasGroup::State above;
  };
  // Kept between frames for their buffers; the walk calls out to nothing that
  // could walk again.
  static std::vector<Root> roots, ordered;
  roots.clear();
  for (Canvas* c : Canvas::All()) {
    const GameObject* go = c->gameObject();
    if (!go || !c->enabled() || c->IsDestroyRequested() || !go->activeInHierarchy() || go->IsDestroyRequested())
      continue;
    const int rank = DrawnSceneRank(go);
    if (rank < 0 || !IsDrawnRoot(go)) continue;
    roots.push_back({c, c->sortingOrder, rank,
                     go->parentObject() ? CanvasGroup::Combined(go->parentObject()) : CanvasGroup::State{}});
  }
  // In (sortingOrder, scene) order, ties in the order the canvases were made.
  // A frame has few such keys: a pass per key keeps the order without the
  // buffer and merges of a stable sort, which showed in a village's frame.
  using Key = std::pair<int, int>;
  constexpr size_t kFewKeys = 8;
  Key keys[kFewKeys];
  size_t keyCount = 0;
  for (const Root& r : roots) {
    const Key k{r.sortingOrder, r.sceneRank};
    if (std::find(keys, keys + keyCount, k) != keys + keyCount) continue;
    if (keyCount == kFewKeys) {
      keyCount = kFewKeys + 1;
      break;
    }
    keys[keyCount++] = k;
  }
  if (keyCount > kFewKeys) {
    std::stable_sort(roots.begin(), roots.end(), [](const Root& a, const Root& b) {
      return Key{a.sortingOrder, a.sceneRank} < Key{b.sortingOrder, b.sceneRank};
    });
  } else if (keyCount > 1) {
    std::sort(keys, keys + keyCount);
    ordered.clear();
    for (size_t k = 0; k < keyCount; ++k)
      for (const Root& r : roots)
        if (Key{r.sortingOrder, r.sceneRank} == keys[k]) ordered.push_back(r);
    roots.swap(ordered);
  }
  // The world lies behind the screen's UI, so its canvases come first.
  if (std::any_of(roots.begin(), roots.end(), [](const Root& r) { return r.canvas->isWorldSpace(); }))
    std::stable_partition(roots.begin(), roots.end(), [](const Root& r) { return r.canvas->isWorldSpace(); });
  // About as many as the frame before: one allocation rather than a doubling run.
  static size_t lastCount = 0;
  std::vector<GraphicEntry> out;
  out.reserve(lastCount);
  for (const Root& r : roots) {
    Canvas* c = r.canvas;
    c->DriveRootRect();
    Visit(c->gameObject(), c, r.above, true, nullptr, nullptr, out);
  }
  lastCount = out.size();
  return out;
}

bool ScreenCorners(const RectTransform& rect, const Canvas* root, Vector2 (&corners)[4]) {
  Vector3 world[4];
  rect.GetWorldCornersUnsynced(world);
  if (!root || !root->isWorldSpace()) {
    for (int i = 0; i < 4; ++i) corners[i] = Vector2(world[i]);
    return true;
  }
  const Camera* camera = Camera::main();
  if (!camera) return false;
  for (int i = 0; i < 4; ++i) {
    const Vector3 p = camera->WorldToScreenPoint(world[i]);
    // Behind the camera a perspective projection turns over.
    if (p.z < camera->nearClipPlane || p.z > camera->farClipPlane) return false;
    corners[i] = Vector2(p);
  }
  return true;
}

bool ScreenQuadContains(const RectTransform& rect, Vector2 p, const Canvas* root) {
  Vector2 c[4];
  if (!ScreenCorners(rect, root, c)) return false;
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
