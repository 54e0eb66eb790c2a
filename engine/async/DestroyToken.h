// GetCancellationTokenOnDestroy(component): a token cancelled when the
// component is destroyed (right after its OnDestroy, through onDestroyed()).
// Each component gets one source, made on the first request and freed with
// the component; later requests return tokens of the same source.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>

#include "engine/async/CancellationToken.h"
#include "engine/async/CancellationTokenSource.h"
#include "engine/core/Application.h"
#include "engine/core/Object.h"

namespace engine {

class Component;

CancellationToken GetCancellationTokenOnDestroy(Component* component);

// The per-Application table behind it.
class DestroyTokens final : public ApplicationService {
 public:
  DestroyTokens() : entries_(std::make_shared<Map>()) {}
  CancellationToken For(Component* component);

 private:
  struct Entry {
    WeakRef<Component> ref;
    std::weak_ptr<CancellationTokenSource> source;  // owned by the component's destroy hook
  };
  using Map = std::unordered_map<Component*, Entry>;
  void Sweep();

  std::shared_ptr<Map> entries_;
  size_t sweepAt_ = 64;
};

}  // namespace engine
