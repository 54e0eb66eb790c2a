/*
 * Keeps one record per PoolID and moves objects between its idle queue and its InUse list.
 * GetObject takes from the queue and, when that is empty, turns to the strategy the pool names;
 * ResetObject brings objects back and signals waiters. InitializePool must come first, since
 * requests for an unregistered pool give nullptr. DestroyPool and ResetPool cancel pending waits
 * through the record's token source.
 */
#include "game/core/pools/PoolManager.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/pools/DynamicExtendStrategy.h"
#include "game/core/pools/IPoolObject.h"
#include "game/core/pools/Pool.h"
#include "game/core/pools/PoolGrowth.h"
#include "game/core/pools/WaitStrategy.h"

namespace Zarn::PoolSystem {

namespace {

PoolVariablesPtr NewRecord() {
  auto vars = std::make_shared<PoolVariables>();
  // Starts with its permit free, so the first wait on a new record passes at once, finds the queue
  // still empty and only then really waits for a return.
  vars->semaphore = std::make_unique<engine::AsyncSemaphore>(1, 1);
  vars->tokenSource = std::make_unique<engine::CancellationTokenSource>();
  return vars;
}

void DestroySceneObject(const PoolObjectRef& ref) {
  if (IPoolObject* object = ref.get())
    if (engine::GameObject* go = object->GetSceneObject()) engine::GameObject::Destroy(go);
}

}  // namespace

PoolManager::PoolManager()
    : dynamicExtendStrategy(std::make_unique<DynamicExtendStrategy>()),
      waitStrategy(std::make_unique<WaitStrategy>()) {}

PoolManager::~PoolManager() = default;

PoolVariablesPtr PoolManager::Find(const Pool* pool) const {
  if (!pool) return nullptr;
  // Looked up by id, not by address: two Pool assets with the same PoolID share one record.
  auto it = pools.find(pool->PoolID);
  return it == pools.end() ? nullptr : it->second;
}

void PoolManager::InitializePool(Pool* pool, const PoolParams& param) {
  if (!pool) return;
  PoolVariablesPtr vars = NewRecord();
  for (int32_t i = 0; i < pool->InitialPoolSize; ++i) AddNewObject(*pool, *vars, param);
  vars->Size = pool->InitialPoolSize;
  // Registered last, so if AddNewObject throws, an earlier record under this id stays in force.
  pools.insert_or_assign(pool->PoolID, std::move(vars));
}

engine::Task<IPoolObject*> PoolManager::GetObject(Pool* pool, const PoolParams& param) {
  PoolVariablesPtr vars = Find(pool);
  if (!vars) return engine::Task<IPoolObject*>::FromResult(nullptr);
  // The coroutine keeps its own copies: the caller's arguments may be gone
  // by the time a wait ends.
  return GetObjectAsync(pool, std::move(vars), param);
}

engine::Task<IPoolObject*> PoolManager::GetObjectAsync(Pool* pool, PoolVariablesPtr vars, PoolParams param) {
  if (!vars->poolQueue.empty()) {
    PoolObjectRef first = vars->poolQueue.front();
    vars->poolQueue.pop_front();
    // An entry whose object was freed with its scene is dropped here and never listed as in use;
    // the request gets nullptr.
    if (first.get()) vars->InUse.push_back(first);
    co_return first.get();
  }
  switch (pool->onPoolBusy) {
    case OnPoolBusyAction::DynamicExtend:
      // Recorded in use by the nested request.
      co_return co_await dynamicExtendStrategy->HandlePoolBusy(*pool, vars, param);
    case OnPoolBusyAction::Wait: {
      IPoolObject* object = co_await waitStrategy->HandlePoolBusy(*pool, vars, param);
      // The wait strategy takes the object off the queue itself but doesn't record it, unlike the
      // nested request of the extend strategy.
      if (object) vars->InUse.emplace_back(object);
      co_return object;
    }
    case OnPoolBusyAction::None:
    default:
      co_return nullptr;
  }
}

void PoolManager::ResetObject(Pool* pool, IPoolObject* obj, const PoolParams& param) {
  if (!obj) return;
  PoolVariablesPtr vars = Find(pool);
  if (!vars) {
    // With no record to return to, the object is destroyed. This is also how objects left in use
    // by a soft DestroyPool end once they are returned.
    if (engine::GameObject* go = obj->GetSceneObject()) engine::GameObject::Destroy(go);
    return;
  }
  // Standing in the queue twice would hand it out twice at once.
  if (std::any_of(vars->poolQueue.begin(), vars->poolQueue.end(),
                  [obj](const PoolObjectRef& ref) { return ref.Is(obj); }))
    return;
  // Signals a waiter, which looks at the queue only on a later pass.
  waitStrategy->Release(*vars);
  auto it =
      std::find_if(vars->InUse.begin(), vars->InUse.end(), [obj](const PoolObjectRef& ref) { return ref.Is(obj); });
  // An object missing from InUse is queued all the same. If a pool of 3 is initialised again, an
  // object handed out from the old record joins the new queue, which then holds 4 while Size stays
  // 3.
  if (it != vars->InUse.end()) vars->InUse.erase(it);
  vars->poolQueue.emplace_back(obj);
  obj->OnReset(param);
}

void PoolManager::DestroyPool(Pool* pool, bool hardDestroy) {
  PoolVariablesPtr vars = Find(pool);
  if (!vars) return;
  // Unregistered first: code woken by the cancellation finds no pool.
  pools.erase(pool->PoolID);
  if (vars->tokenSource) {
    vars->tokenSource->Cancel();
    vars->tokenSource->Dispose();
    vars->tokenSource.reset();
  }
  if (vars->semaphore) {
    vars->semaphore->Dispose();
    // A null semaphore or token source tells a wait that resumes between two passes that its pool
    // is gone.
    vars->semaphore.reset();
  }
  while (!vars->poolQueue.empty()) {
    PoolObjectRef ref = vars->poolQueue.front();
    vars->poolQueue.pop_front();
    DestroySceneObject(ref);
  }
  if (hardDestroy) {
    // Moved out first, so nothing that runs during the destruction can change the list being
    // walked.
    std::vector<PoolObjectRef> inUse = std::move(vars->InUse);
    vars->InUse.clear();
    for (const PoolObjectRef& ref : inUse) DestroySceneObject(ref);
  }
}

void PoolManager::ResetPool(Pool* pool) {
  PoolVariablesPtr vars = Find(pool);
  if (!vars) return;
  if (vars->tokenSource) {
    vars->tokenSource->Cancel();
    vars->tokenSource->Dispose();
  }
  // A cancelled source stays cancelled, so later waits need a new one or they would end at once.
  vars->tokenSource = std::make_unique<engine::CancellationTokenSource>();
  if (vars->semaphore) vars->semaphore->Dispose();
  vars->semaphore = std::make_unique<engine::AsyncSemaphore>(1, 1);
  // From the newest out; each return takes its entry off the list.
  std::vector<PoolObjectRef> inUse = vars->InUse;
  // Walks a copy because ResetObject erases from InUse. If A, B and C went out in that order, they
  // are queued as C, B, A.
  for (auto it = inUse.rbegin(); it != inUse.rend(); ++it) {
    IPoolObject* object = it->get();
    if (object && object->GetSceneObject()) ResetObject(pool, object, {});
  }
}

// Counts entries, not live objects: one freed with its scene is included until its entry is
// removed.
PoolObjectCount PoolManager::GetPoolObjectCount(Pool* pool) {
  PoolVariablesPtr vars = Find(pool);
  if (!vars) return {};
  return {static_cast<int32_t>(vars->poolQueue.size()), static_cast<int32_t>(vars->InUse.size())};
}

}  // namespace Zarn::PoolSystem
