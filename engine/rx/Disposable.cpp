#include "engine/rx/Disposable.h"

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/rx/CompositeDisposable.h"

namespace engine::rx {

void Disposable::AddTo(Component* component) && {
  if (!component) throw ArgumentError("AddTo needs a component");
  // The hook owns the subscription: it is disposed by the destroy event, or
  // by the hook's own destruction if the component goes without one.
  auto held = std::make_shared<Disposable>(std::move(*this));
  component->onDestroyed().Add([held] { held->Dispose(); }).Release();
}

void Disposable::AddTo(CompositeDisposable& composite) && { composite.Add(std::move(*this)); }

}  // namespace engine::rx
