// The two ways the scenes' installers bind a service: a single, non-lazy
// instance constructed new, or found among the scene's components (inactive
// objects included).
#pragma once

#include "engine/di/Container.h"

namespace Scenes {

template <class T>
void BindNew(engine::di::Container& c) {
  c.Bind<T>().FromNew().AsSingle().NonLazy();
}

template <class T>
void BindFound(engine::di::Container& c) {
  c.Bind<T>().FromComponentInHierarchy(true).AsSingle().NonLazy();
}

}  // namespace Scenes
