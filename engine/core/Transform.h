// Position, rotation and scale, relative to the parent. The hierarchy itself
// (parent, children, sibling order) lives in GameObject, which owns its
// children; Transform offers the usual views of it.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class GameObject;
namespace ui {
class RectTransform;
}

class Transform {
 public:
  explicit Transform(GameObject* owner) : gameObject_(owner) {}
  virtual ~Transform() = default;
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return gameObject_; }
  // The UI rect this transform is, else null: the per-frame layout walks ask
  // this of every node, where a dynamic_cast would cost them a tenth.
  ui::RectTransform* AsRect() const { return asRect_; }
  Transform* parent() const;
  // Moves the object under another parent (nullptr: a root of its scene). With
  // worldPositionStays the world position is kept, else the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  size_t childCount() const;
  Transform* GetChild(size_t index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  bool IsChildOf(const Transform* other) const;
  Transform* root();

  Vector3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vector3 p) { localPosition_ = p; }
  Quaternion localRotation() const { return localRotation_; }
  void setLocalRotation(Quaternion q) { localRotation_ = q; }
  Vector3 localScale() const { return localScale_; }
  void setLocalScale(Vector3 s) { localScale_ = s; }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalEulerAngles(Vector3 e) { localRotation_ = Quaternion::Euler(e); }

  Vector3 position() const;
  void setPosition(Vector3 world);
  Quaternion rotation() const;
  void setRotation(Quaternion world);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(Vector3 e) { setRotation(Quaternion::Euler(e)); }
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  // Directions turn with the rotations only: no scale, no position.
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return rotation().inverse() * world; }
  void Translate(Vector3 delta) { localPosition_ += delta; }
  void LookAt(Vector3 worldTarget);

 protected:
  ui::RectTransform* asRect_ = nullptr;

 private:
  GameObject* gameObject_;
  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_{1, 1, 1};
};

}  // namespace engine
