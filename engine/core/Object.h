// Base of everything that lives in a scene (game objects and components):
// an instance id and a life token; objects and assets have names too.
// WeakRef<T> watches the token, so code that keeps a pointer beyond one call
// can ask whether the object still exists ("is it destroyed?") without
// touching freed memory.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <string>

#include "engine/core/ObjectMemory.h"

namespace engine {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  // Packed while a construction scope is open (ObjectMemory.h).
  static void* operator new(std::size_t size) { return detail::AllocateObject(size); }
  static void operator delete(void* p, std::size_t size) noexcept { detail::FreeObject(p, size); }
  static void* operator new(std::size_t size, std::align_val_t a) { return ::operator new(size, a); }
  static void operator delete(void* p, std::size_t size, std::align_val_t a) noexcept {
    ::operator delete(p, size, a);
  }
  static void* operator new(std::size_t, void* at) noexcept { return at; }
  static void operator delete(void*, void*) noexcept {}

  // Empty for components: a big scene holds a dozen of them per object,
  // and none is named.
  virtual const std::string& name() const;
  int GetInstanceID() const { return id_; }

  // True from Destroy() on (the object itself goes at the end of the frame).
  bool IsDestroyRequested() const { return destroyRequested_; }

  std::weak_ptr<const void> LifeToken() const {
    if (!life_) life_ = std::make_shared<const char>('\0');
    return life_;
  }

 protected:
  bool destroyRequested_ = false;

 private:
  friend class GameObject;
  friend class Lifecycle;
  int id_;
  // Made when first asked for: most objects are never watched.
  mutable std::shared_ptr<const char> life_;
};

// A non-owning pointer that knows when its object has been freed.
template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(std::nullptr_t) {}
  WeakRef(T* p) : ptr_(p) {
    if (p) token_ = p->LifeToken();
  }
  T* get() const { return ptr_ && !token_.expired() ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool alive() const { return get() != nullptr; }
  // A live object whose Destroy() has not been requested.
  bool usable() const { return get() != nullptr && !ptr_->IsDestroyRequested(); }
  void reset() {
    ptr_ = nullptr;
    token_.reset();
  }
  bool operator==(const WeakRef& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<const void> token_;
};

}  // namespace engine
