#include "engine/async/DestroyToken.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Errors.h"

namespace engine {

CancellationToken GetCancellationTokenOnDestroy(Component* component) {
  return Application::Current().Service<DestroyTokens>().For(component);
}

CancellationToken DestroyTokens::For(Component* component) {
  if (!component) throw ArgumentError("GetCancellationTokenOnDestroy needs a component");
  auto it = entries_->find(component);
  if (it != entries_->end() && it->second.ref.get() == component)
    if (auto source = it->second.source.lock()) return source->Token();

  // The hook owns the source, so the source goes when the component's hooks do.
  auto source = std::make_shared<CancellationTokenSource>();
  std::weak_ptr<Map> weak = entries_;
  component->onDestroyed()
      .Add([source, weak, component] {
        if (auto map = weak.lock()) map->erase(component);
        source->Cancel();
      })
      .Release();
  (*entries_)[component] = Entry{WeakRef<Component>(component), source};
  if (entries_->size() >= sweepAt_) Sweep();
  return source->Token();
}

void DestroyTokens::Sweep() {
  // Components freed without a destroy event (they never awoke) leave stale entries.
  std::erase_if(*entries_, [](const auto& kv) { return kv.second.source.expired(); });
  sweepAt_ = std::max<size_t>(64, entries_->size() * 2);
}

}  // namespace engine
