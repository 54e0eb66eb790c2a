/*
 * Keeps two descriptions of a rect's place in agreement: the anchored position and the Transform's
 * local position. A sync compares the local position with lastLocal_, the value left by the
 * previous sync; a difference counts as an outside move and is folded into the anchored position,
 * and then the local position is derived from the anchors. Parents have to be synced before their
 * children, because a child's reference point and stretched size come from the parent's rect. A
 * canvas root has its fields set directly by DriveAsCanvasRoot instead.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

RectTransform* RectTransform::parentRect() const {
  Transform* p = parent();
  return p ? p->AsRect() : nullptr;
}

Vector2 RectTransform::ParentSize() const {
  RectTransform* p = parentRect();
  return p ? p->rect().size() : Vector2{};
}

Vector2 RectTransform::AnchorReference() const {
  RectTransform* p = parentRect();
  return p ? AnchorReferenceIn(p->rect()) : Vector2{};
}

// A parent rect with x -50 and width 100, anchors 0 to 1 and pivot 0.5 gives -50 + 100 * 0.5 = 0,
// the parent's centre.
Vector2 RectTransform::AnchorReferenceIn(const Rect& pr) const {
  Vector2 span = anchorMax_ - anchorMin_;
  return {pr.x + pr.width * (anchorMin_.x + span.x * pivot_.x), pr.y + pr.height * (anchorMin_.y + span.y * pivot_.y)};
}

// For a parent width of 200, anchors 0.25 to 0.75 and a sizeDelta of 10, the width is 200 * 0.5 +
// 10 = 110; a pivot of 0.5 then puts x at -55.
Rect RectTransform::RectIn(Vector2 parentSize) const {
  Vector2 size = Vector2::Scale(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Rect RectTransform::rect() const { return RectIn(ParentSize()); }

void RectTransform::SyncPosition() const { SyncPositionTo(AnchorReference()); }

Rect RectTransform::SyncPositionIn(const Rect* parentRect) const {
  // The same figures SyncPosition and rect() get by asking the parent again,
  // which over a deep panel asks every ancestor once per descendant.
  SyncPositionTo(parentRect ? AnchorReferenceIn(*parentRect) : Vector2{});
  return RectIn(parentRect ? parentRect->size() : Vector2{});
}

void RectTransform::SyncPositionTo(Vector2 ref) const {
  Vector3 lp = localPosition();
  // Moved through the Transform API since the last sync: that move wins.
  if (!(Vector2(lp) == lastLocal_)) anchoredPosition_ = Vector2(lp) - ref;
  Vector2 want = ref + anchoredPosition_;
  // Const getters sync too, hence the cast. The write is skipped when nothing moved, and z is
  // passed through untouched.
  if (!(Vector2(lp) == want)) const_cast<RectTransform*>(this)->setLocalPosition({want.x, want.y, lp.z});
  lastLocal_ = want;
}

// Collects the path upward, then syncs it from the top down so that each rect reads a finished
// parent. The topmost enabled canvas updates its own rect and skips the anchor sync; any canvas
// below it is treated as an ordinary rect.
void RectTransform::SyncChain() const {
  std::vector<const RectTransform*> chain;
  for (const RectTransform* r = this; r; r = r->parentRect()) chain.push_back(r);
  bool canvasSeen = false;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const RectTransform* r = *it;
    if (!canvasSeen) {
      Canvas* c = r->gameObject()->GetComponent<Canvas>();
      if (c && c->enabled()) {
        c->UpdateRootRect();
        canvasSeen = true;
        continue;
      }
    }
    r->SyncPosition();
  }
}

Vector2 RectTransform::anchoredPosition() const {
  SyncPosition();
  return anchoredPosition_;
}

void RectTransform::setAnchoredPosition(Vector2 v) {
  // Absorbs a pending outside move first; otherwise the second sync would find that move and
  // overwrite the new value with it.
  SyncPosition();
  anchoredPosition_ = v;
  SyncPosition();
}

void RectTransform::setAnchorMin(Vector2 v) {
  // An outside move has to be measured against the old anchors. The anchored position then stays
  // as it was and the second sync shifts the local position; the other setters follow the same
  // pattern.
  SyncPosition();
  anchorMin_ = v;
  SyncPosition();
}

void RectTransform::setAnchorMax(Vector2 v) {
  SyncPosition();
  anchorMax_ = v;
  SyncPosition();
}

void RectTransform::setPivot(Vector2 v) {
  SyncPosition();
  pivot_ = v;
  SyncPosition();
}

void RectTransform::setSizeDelta(Vector2 v) {
  SyncPosition();
  sizeDelta_ = v;
  SyncPosition();
}

// Solves RectIn for sizeDelta: a size of 150 in a parent of 200 with anchors 0 to 1 gives 150 -
// 200 = -50.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Vector2 parent = ParentSize();
  Vector2 sd = sizeDelta_;
  if (axis == Axis::Horizontal)
    sd.x = size - parent.x * (anchorMax_.x - anchorMin_.x);
  else
    sd.y = size - parent.y * (anchorMax_.y - anchorMin_.y);
  setSizeDelta(sd);
}

void RectTransform::GetWorldCornersUnsynced(Vector3 (&corners)[4]) const {
  Rect r = rect();
  corners[0] = TransformPoint({r.xMin(), r.yMin(), 0});
  corners[1] = TransformPoint({r.xMin(), r.yMax(), 0});
  corners[2] = TransformPoint({r.xMax(), r.yMax(), 0});
  corners[3] = TransformPoint({r.xMax(), r.yMin(), 0});
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
  SyncChain();
  GetWorldCornersUnsynced(corners);
}

Rect RectTransform::ScreenRect() const {
  Vector3 c[4];
  GetWorldCorners(c);
  // Takes the extremes of all four corners, since under rotation no fixed corner is the lowest or
  // leftmost.
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vector3& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Vector3 RectTransform::RootWorldPosition() {
  const Transform* p = parent();
  // The cached result covers only a parent that is itself a scene root; a deeper one could move
  // through ancestors that the key does not hold.
  if (!p || p->parent()) return position();
  // Under a scene root the world position is the parent's placement applied
  // to the local one: the same inputs give the same figure.
  const Vector3 local = localPosition();
  if (placed_.parent == p && placed_.local == local && placed_.parentPosition == p->localPosition() &&
      placed_.parentRotation == p->localRotation() && placed_.parentScale == p->localScale())
    return placed_.world;
  // The values follow RootPlacement's field order; four of them are Vector3, so a swap would still
  // compile.
  placed_ = {p, p->localPosition(), p->localScale(), local, position(), p->localRotation()};
  return placed_.world;
}

void RectTransform::DriveAsCanvasRoot(Vector2 size, float scale, Vector3 worldCentre) {
  // Run for every shown canvas every frame; most stand where they stood.
  const Vector3 scales{scale, scale, scale};
  if (anchorMin_ == Vector2{} && anchorMax_ == Vector2{} && pivot_ == Vector2{0.5f, 0.5f} && sizeDelta_ == size &&
      localScale() == scales && Vector2(localPosition()) == lastLocal_ && RootWorldPosition() == worldCentre)
    return;
  anchorMin_ = anchorMax_ = Vector2{};
  pivot_ = {0.5f, 0.5f};
  sizeDelta_ = size;
  setLocalScale({scale, scale, scale});
  setPosition(worldCentre);
  // Recorded so that the next sync does not mistake this placement for an outside move; the
  // anchored position below is then worked back from it.
  lastLocal_ = Vector2(localPosition());
  anchoredPosition_ = lastLocal_ - AnchorReference();
}

std::unique_ptr<Transform> MakeRectTransform(GameObject* owner) { return std::make_unique<RectTransform>(owner); }

GameObject* CreateUIObject(std::string name, Transform* parent) {
  return GameObject::Create(std::move(name), parent, &MakeRectTransform);
}

}  // namespace engine::ui
