/*
 * Both accessors register the reset hook before making anything, so whichever is called first is
 * covered. A reset destroys both objects, and the next call makes a new service with no pools
 * registered; references obtained earlier must not be used after that.
 */
#include "game/core/pools/PoolManagerProvider.h"

#include "engine/core/ProcessState.h"
#include "game/core/pools/PoolManager.h"
#include "game/core/pools/PoolObjectFactory.h"

namespace Brisvald {

std::unique_ptr<Zarn::PoolSystem::IPoolManagerProvider> PoolManagerProvider::_poolProvider;
std::unique_ptr<Zarn::PoolSystem::IPoolObjectFactory> PoolManagerProvider::_poolObjectFactory;

void PoolManagerProvider::RegisterReset() {
  // The initialiser of a local static runs once, so repeated calls add no further hooks.
  static const bool registered = [] {
    engine::ProcessState::RegisterReset([] {
      _poolProvider.reset();
      _poolObjectFactory.reset();
    });
    return true;
  }();
  (void)registered;
}

Zarn::PoolSystem::IPoolManagerProvider& PoolManagerProvider::PoolProvider() {
  RegisterReset();
  if (!_poolProvider) _poolProvider = std::make_unique<Zarn::PoolSystem::PoolManager>();
  return *_poolProvider;
}

Zarn::PoolSystem::IPoolObjectFactory& PoolManagerProvider::PoolObjectFactory() {
  RegisterReset();
  if (!_poolObjectFactory) _poolObjectFactory = std::make_unique<Zarn::PoolSystem::PoolObjectFactory>();
  return *_poolObjectFactory;
}

}  // namespace Brisvald
