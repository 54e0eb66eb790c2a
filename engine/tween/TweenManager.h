// Runs the tweens of one Application: a per-Application service advanced in
// the Tweens phase of every frame (Application::Current().Service<TweenManager>()).
//
// Each frame it steps every playing top-level tween, in the order they were
// made, by Time::deltaTime() (Time::unscaledDeltaTime() for tweens set to
// ignore the time scale). A tween made while the manager runs (in a tween
// callback, or a task it resumed) is first stepped in the next frame; one
// killed meanwhile is not stepped again. Ended tweens are dropped after the
// pass, their callbacks with them. The pass allocates nothing per tween.
//
// When the service goes (with its Application) every tween is stopped
// without callbacks, and tasks still awaiting one are freed without resuming.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Event.h"

namespace engine::tween {

namespace detail {
class TweenCore;
}

class TweenManager final : public ApplicationService {
 public:
  TweenManager();
  ~TweenManager() override;

  // The current Application's manager (created on first use).
  static TweenManager& Current();

  // One pass; the Application calls it in the Tweens phase.
  void Tick();
  // Engine use: takes a new tween.
  void Add(std::shared_ptr<detail::TweenCore> tween);

  // Kills every top-level tween (completing each first with `complete`);
  // returns how many.
  int KillAll(bool complete = false);
  // The same for the tweens made for `target` (the transform, image, group
  // or renderer a shortcut was given, or the owner given to To). Tweens
  // inside a sequence are not matched: kill the sequence.
  int KillTweensOf(const void* target, bool complete = false);
  // Top-level tweens alive now.
  size_t activeCount() const;

 private:
  template <class Pred>
  int KillWhere(Pred pred, bool complete);

  Application* app_;
  Subscription hook_;
  std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
  std::vector<std::shared_ptr<detail::TweenCore>> pending_;  // made during a pass
  bool ticking_ = false;
  bool tearingDown_ = false;
};

// The current Application's manager's KillAll / KillTweensOf.
int KillAll(bool complete = false);
int KillTweensOf(const void* target, bool complete = false);

}  // namespace engine::tween
