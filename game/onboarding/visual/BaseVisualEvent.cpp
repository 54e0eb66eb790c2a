#include "game/onboarding/visual/BaseVisualEvent.h"

#include <algorithm>
#include <functional>

#include "engine/async/DestroyToken.h"
#include "engine/async/LoopAwaiter.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace DynamicVisualEventSystem {

namespace {}  // namespace

// Keeps the play count right however the play ends, the component's end included.
struct BaseVisualEvent::PlayingScope {
  engine::WeakRef<BaseVisualEvent> self;
  explicit PlayingScope(BaseVisualEvent* e) : self(e) { ++e->playing_; }
  ~PlayingScope() {
    if (BaseVisualEvent* e = self.get()) --e->playing_;
  }
  PlayingScope(const PlayingScope&) = delete;
  PlayingScope& operator=(const PlayingScope&) = delete;
};

engine::Task<> BaseVisualEvent::OnPlay() {
  PlayingScope scope(this);
  if (statePassCheckerRead && statePassCheckerRead->PassState) {
    OnEnd();
    co_return;
  }
  const engine::CancellationToken token = engine::GetCancellationTokenOnDestroy(this);
  float elapsed = 0.0f;
  baseVisualEventState = BaseVisualEventState::Start;
  OnStart();
  // The test comes before the addition: a positive delay gives at least one OnUpdate.
  while (DelayTime > 0.0f && elapsed < DelayTime) {
    elapsed += engine::Time::deltaTime();
    baseVisualEventState = BaseVisualEventState::Update;
    co_await engine::WaitForEndOfFrame(token);
    OnUpdate();
  }
  baseVisualEventState = BaseVisualEventState::Wait;
  co_await OnWait();
  // A wait on another component (a child step) may end after this one went.
  if (!scope.self) throw engine::OperationCanceledException();
  baseVisualEventState = BaseVisualEventState::End;
  OnEnd();
}

engine::Task<> BaseVisualEvent::OnWait() {
  std::function<bool()> waiting = [this] { return WaitChecker(); };
  co_await engine::WaitWhile(waiting, engine::GetCancellationTokenOnDestroy(this));
}

bool BaseVisualEvent::WaitChecker() { return !waiterList.empty(); }

void BaseVisualEvent::AddID(int32_t waiterID) {
  if (std::find(waiterList.begin(), waiterList.end(), waiterID) == waiterList.end()) waiterList.push_back(waiterID);
}

void BaseVisualEvent::RemoveID(int32_t waiterID) {
  auto it = std::find(waiterList.begin(), waiterList.end(), waiterID);
  if (it != waiterList.end()) waiterList.erase(it);
}

}  // namespace DynamicVisualEventSystem
