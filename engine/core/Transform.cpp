/*
 * Moves objects within the hierarchy and converts between local and world space. World values are
 * not cached: each read climbs the parent chain and combines the local values on the way. Parents
 * and scenes hold their objects as unique_ptrs, so reparenting and reordering move that pointer
 * between or within lists. World setters convert against the current parent, so the parent must be
 * in place before they are called.
 */
#include "engine/core/Transform.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {
void SetSceneRecursive(GameObject* go, Scene* scene, void (*assign)(GameObject*, Scene*)) {
  assign(go, scene);
  for (auto& child : go->children()) SetSceneRecursive(child.get(), scene, assign);
}
// A zero divisor yields 0 on that axis instead of infinity or NaN: (6, 4, 2) by (2, 0, 4) gives
// (3, 0, 0.5).
Vector3 SafeDivide(Vector3 a, Vector3 b) {
  return {b.x != 0 ? a.x / b.x : 0, b.y != 0 ? a.y / b.y : 0, b.z != 0 ? a.z / b.z : 0};
}
}  // namespace

Transform* Transform::parent() const {
  GameObject* p = gameObject_->parentObject();
  return p ? p->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject* go = gameObject_;
  GameObject* np = newParent ? newParent->gameObject() : nullptr;
  if (np == go->parent_) return;
  // The walk starts at the new parent itself, so an object cannot become its own child either. A
  // cycle would make every climb to the root endless.
  for (GameObject* a = np; a; a = a->parent_)
    if (a == go) throw ArgumentError("SetParent: '" + go->name() + "' cannot become a child of its own descendant");

  // Read now, because these getters go through the old parent.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();

  std::unique_ptr<GameObject> owned;
  if (go->parent_) {
    auto& siblings = go->parent_->children_;
    for (auto it = siblings.begin(); it != siblings.end(); ++it)
      if (it->get() == go) {
        // Ownership moves out before the erase, which would otherwise destroy the object.
        owned = std::move(*it);
        siblings.erase(it);
        break;
      }
  } else if (go->scene_) {
    owned = go->scene_->TakeRoot(go);
  }
  if (!owned) throw InvalidOperationError("SetParent: '" + go->name() + "' has no owner");

  auto assign = [](GameObject* g, Scene* s) { g->scene_ = s; };
  if (np) {
    go->parent_ = np;
    np->children_.push_back(std::move(owned));
    // The subtree is walked only when the scene really changes.
    if (np->scene_ != go->scene_) SetSceneRecursive(go, np->scene_, assign);
  } else {
    go->parent_ = nullptr;
    // An object that loses its parent becomes a root of the scene it is already in.
    go->scene_->AddRoot(std::move(owned));
  }
  if (worldPositionStays) {
    // The new parent is linked by now, so the setters convert against it: world x 5 under an
    // unrotated parent at 3 with scale 2 becomes local x 1.
    setPosition(wp);
    setRotation(wr);
    Transform* p = parent();
    localScale_ = p ? SafeDivide(ws, p->lossyScale()) : ws;
  }
  go->RefreshActive(np ? np->activeInHierarchy_ : true);
}

size_t Transform::childCount() const { return gameObject_->children_.size(); }

Transform* Transform::GetChild(size_t index) const {
  auto& c = gameObject_->children_;
  if (index >= c.size()) throw ArgumentError("GetChild: index out of range");
  return c[index]->transform();
}

int Transform::GetSiblingIndex() const {
  GameObject* go = gameObject_;
  if (go->parent_) {
    auto& s = go->parent_->children_;
    for (size_t i = 0; i < s.size(); ++i)
      if (s[i].get() == go) return static_cast<int>(i);
  } else if (go->scene_) {
    auto& r = go->scene_->roots_;
    for (size_t i = 0; i < r.size(); ++i)
      if (r[i].get() == go) return static_cast<int>(i);
  }
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  GameObject* go = gameObject_;
  auto& list = go->parent_ ? go->parent_->children_ : go->scene_->roots_;
  int from = GetSiblingIndex();
  // The clamp turns the huge index of SetAsLastSibling into the last position.
  int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (from == to) return;
  auto owned = std::move(list[from]);
  list.erase(list.begin() + from);
  // The index counts after the removal, so it is the final position: moving A to 2 in A B C D
  // leaves B C D, then B C A D.
  list.insert(list.begin() + to, std::move(owned));
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// A transform counts as a child of itself; null gives false.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == other) return true;
  return false;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent()) t = t->parent();
  return t;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  // Scale, then rotation, then offset: with scale 2 and position 3, an unrotated local x of 1
  // becomes 5.
  Vector3 inParent = localRotation_ * Vector3::Scale(localScale_, local) + localPosition_;
  Transform* p = parent();
  return p ? p->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint from the root down, each level in reverse order. An axis with zero scale
// cannot be recovered and comes back as 0.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Transform* p = parent();
  Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
  return SafeDivide(localRotation_.inverse() * (inParent - localPosition_), localScale_);
}

Vector3 Transform::position() const {
  Transform* p = parent();
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vector3 world) {
  Transform* p = parent();
  localPosition_ = p ? p->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
  Transform* p = parent();
  return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(Quaternion world) {
  Transform* p = parent();
  // Since world = parent * local, the parent's inverse must stand on the left; quaternion products
  // do not commute.
  localRotation_ = p ? p->rotation().inverse() * world : world;
}

// Multiplies axis by axis and ignores rotation, so it is only approximate under rotated parents
// with uneven scale.
Vector3 Transform::lossyScale() const {
  Transform* p = parent();
  return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

void Transform::LookAt(Vector3 worldTarget) { setRotation(Quaternion::LookRotation(worldTarget - position())); }

}  // namespace engine
