// The process-wide holder of the pool service and the pool object factory,
// each made on first use. Every client reaches the pools through
// PoolProvider(); tests start from fresh ones through
// engine::ProcessState::ResetForTests.
#pragma once

#include <memory>

#include "game/core/pools/IPoolManagerProvider.h"
#include "game/core/pools/IPoolObjectFactory.h"

namespace Brisvald {

class PoolManagerProvider {
 public:
  static Zarn::PoolSystem::IPoolManagerProvider& PoolProvider();
  static Zarn::PoolSystem::IPoolObjectFactory& PoolObjectFactory();

 private:
  static void RegisterReset();

  static std::unique_ptr<Zarn::PoolSystem::IPoolManagerProvider> _poolProvider;
  static std::unique_ptr<Zarn::PoolSystem::IPoolObjectFactory> _poolObjectFactory;
};

}  // namespace Brisvald
