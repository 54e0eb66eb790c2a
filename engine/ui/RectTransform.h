// The transform of a UI object: a rectangle placed inside its parent's
// rectangle. anchorMin/anchorMax are fractions of the parent rect (equal
// anchors pin a point, different ones stretch); sizeDelta is the size beyond
// the anchors' span; pivot is the fraction of the own rect that
// anchoredPosition places, relative to the anchor point blended by the pivot.
// The local position is kept in line with these (a change of the parent's
// size moves the rect with its anchors), and a move through the Transform API
// (localPosition, position, SetParent) is taken back into anchoredPosition.
// Under a screen-space canvas, world units are screen pixels.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Transform.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal, Vertical };

  explicit RectTransform(GameObject* owner) : Transform(owner) { asRect_ = this; }

  Vector2 anchorMin() const { return anchorMin_; }
  void setAnchorMin(Vector2 v);
  Vector2 anchorMax() const { return anchorMax_; }
  void setAnchorMax(Vector2 v);
  Vector2 pivot() const { return pivot_; }
  void setPivot(Vector2 v);
  Vector2 anchoredPosition() const;
  void setAnchoredPosition(Vector2 v);
  Vector2 sizeDelta() const { return sizeDelta_; }
  void setSizeDelta(Vector2 v);

  // The rect in local space (its origin is the pivot).
  Rect rect() const;
  // World corners: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vector3 (&corners)[4]) const;
  // The screen-pixel bounds of the world corners.
  Rect ScreenRect() const;
  // Sets the size on one axis, keeping the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  RectTransform* parentRect() const;

  // Engine use: brings the local position in line with the anchors, given an
  // up-to-date parent (SyncChain does the whole path from the canvas down).
  void SyncPosition() const;
  void SyncChain() const;
  // Engine use: SyncPosition for a walk that goes from the canvas down and so
  // already knows the parent's rect (null: the parent is no rect). Returns
  // the own rect, for the children.
  Rect SyncPositionIn(const Rect* parentRect) const;
  // Engine use: corners without syncing first.
  void GetWorldCornersUnsynced(Vector3 (&corners)[4]) const;
  // Engine use: the canvas sets up its own rect to cover the screen.
  void DriveAsCanvasRoot(Vector2 size, float scale, Vector3 worldCentre);

 private:
  Vector2 ParentSize() const;
  Vector2 AnchorReference() const;
  Vector3 RootWorldPosition();
  Vector2 AnchorReferenceIn(const Rect& parentRect) const;
  Rect RectIn(Vector2 parentSize) const;
  void SyncPositionTo(Vector2 anchorReference) const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  mutable Vector2 anchoredPosition_;
  mutable Vector2 lastLocal_;  // the local position as last synced
  // A canvas root under a scene root (a building's overlay): what its world
  // position was last found from, and that position. While they stand, so
  // does it, and the frame's check spares the world transform.
  struct RootPlacement {
    const Transform* parent = nullptr;
    Vector3 parentPosition, parentScale, local, world;
    Quaternion parentRotation;
  };
  RootPlacement placed_;
};

// A transform factory for GameObject::Create(name, parent, &ui::MakeRectTransform).
std::unique_ptr<Transform> MakeRectTransform(GameObject* owner);
// A new object with a RectTransform.
GameObject* CreateUIObject(std::string name = "GameObject", Transform* parent = nullptr);

}  // namespace engine::ui
