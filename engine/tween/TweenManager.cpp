#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/tween/TweenCore.h"

namespace engine::tween {

TweenManager::TweenManager() : app_(&Application::Current()) {
  hook_ = app_->AddFrameHook(FramePhase::Tweens, [this] { Tick(); });
}

TweenManager::~TweenManager() {
  tearingDown_ = true;
  hook_.Reset();
  // Scenes are gone by now: no callback may run, and no target is touched.
  auto stop = [](std::vector<std::shared_ptr<detail::TweenCore>>& list) {
    std::vector<std::shared_ptr<detail::TweenCore>> taken = std::move(list);
    list.clear();
    for (auto& t : taken)
      if (!t->parent()) t->Abandon();
  };
  stop(tweens_);
  stop(pending_);
}

TweenManager& TweenManager::Current() { return Application::Current().Service<TweenManager>(); }

void TweenManager::Add(std::shared_ptr<detail::TweenCore> tween) {
  if (!tween) return;
  if (tearingDown_) {
    tween->Abandon();  // nothing would ever run it
    return;
  }
  (ticking_ ? pending_ : tweens_).push_back(std::move(tween));
}

void TweenManager::Tick() {
  if (ticking_ || tearingDown_) return;
  ticking_ = true;
  if (!pending_.empty()) {
    tweens_.insert(tweens_.end(), std::make_move_iterator(pending_.begin()), std::make_move_iterator(pending_.end()));
    pending_.clear();
  }
  const double scaled = Time::deltaTime();
  const double unscaled = Time::unscaledDeltaTime();
  // New tweens go to pending_, so this list keeps its size through the pass.
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    detail::TweenCore* t = tweens_[i].get();
    if (t->playing() && !t->parent()) t->Update(t->ignoreTimeScale ? unscaled : scaled);
  }
  // Drop what ended, and what a sequence took over (it holds those itself).
  // Still "ticking": whatever a released callback's captures do on their way
  // out lands in pending_, not in the list being compacted.
  std::erase_if(tweens_, [](const std::shared_ptr<detail::TweenCore>& t) {
    if (t->parent()) return true;
    if (t->alive()) return false;
    t->Release();
    return true;
  });
  ticking_ = false;
}

template <class Pred>
int TweenManager::KillWhere(Pred pred, bool complete) {
  int killed = 0;
  // By index and by snapshot size: a completion callback may add tweens.
  for (auto* list : {&tweens_, &pending_}) {
    const size_t n = list->size();
    for (size_t i = 0; i < n; ++i) {
      std::shared_ptr<detail::TweenCore> t = (*list)[i];
      if (!t->alive() || t->parent() || !pred(*t)) continue;
      t->Kill(complete);
      ++killed;
    }
  }
  return killed;
}

int TweenManager::KillAll(bool complete) {
  return KillWhere([](const detail::TweenCore&) { return true; }, complete);
}

int TweenManager::KillTweensOf(const void* target, bool complete) {
  if (!target) return 0;
  return KillWhere([target](const detail::TweenCore& t) { return t.target() == target; }, complete);
}

size_t TweenManager::activeCount() const {
  size_t count = 0;
  for (auto* list : {&tweens_, &pending_})
    for (auto& t : *list)
      if (t->alive() && !t->parent()) ++count;
  return count;
}

int KillAll(bool complete) { return TweenManager::Current().KillAll(complete); }

int KillTweensOf(const void* target, bool complete) { return TweenManager::Current().KillTweensOf(target, complete); }

}  // namespace engine::tween
