// The singleton base of scene components. The first component of T to awake
// registers as the instance; a later one, while the instance lives, has its
// whole object destroyed at the end of the frame (its own Awake still runs to
// its end) and registers nothing. A destroyed instance counts as absent, so a
// new component can take over. Subclasses that override Awake call
// MonoSingleton<T>::Awake() first.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"

namespace Core {

template <class T>
class MonoSingleton : public engine::MonoBehaviour {
 public:
  // The registered component; nullptr before one registers or once it is gone.
  static T* Instance() { return instance_.get(); }

  // Authored: the registered component is made a root object kept across scene loads.
  bool dontDestroyOnLoad = false;

 protected:
  void Awake() override {
    static const bool resetRegistered = [] {
      engine::ProcessState::RegisterReset([] { instance_.reset(); });
      return true;
    }();
    (void)resetRegistered;

    T* self = static_cast<T*>(this);
    if (instance_.alive() && instance_.get() != self) {
      engine::GameObject::Destroy(gameObject());
      return;
    }
    instance_ = self;
    if (dontDestroyOnLoad) engine::GameObject::DontDestroyOnLoad(gameObject());
  }

 private:
  inline static engine::WeakRef<T> instance_;
};

}  // namespace Core
