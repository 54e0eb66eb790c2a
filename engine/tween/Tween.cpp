/*
 * Forwards each call on a handle to the TweenCore that its copies share. An empty handle ignores
 * setters and controls and answers queries with false or zero. Setters also require a live tween,
 * while the controls pass straight on, since the core itself decides what applies to an ended
 * tween or one inside a sequence.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenCore.h"

namespace engine::tween {

Tween::Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

Tween& Tween::SetEase(Ease ease) {
  if (core_ && core_->alive()) core_->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  // The core ignores this once the tween has started.
  if (core_ && core_->alive()) core_->SetDelay(seconds);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  // Throws ArgumentError for counts below -1, but only while the tween is alive; a dead or empty
  // handle ignores them.
  if (core_ && core_->alive()) core_->SetLoops(loops, type);
  return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
  if (core_ && core_->alive()) core_->ignoreTimeScale = ignoreTimeScale;
  return *this;
}

// A dead tween takes no new callback: nothing would run it, and it could
// hold the tween's own handle in a cycle.
Tween& Tween::OnStart(std::function<void()> callback) {
  if (core_ && core_->alive()) core_->onStart = detail::MakeCallback(std::move(callback));
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (core_ && core_->alive()) core_->onUpdate = detail::MakeCallback(std::move(callback));
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (core_ && core_->alive()) core_->onComplete = detail::MakeCallback(std::move(callback));
  return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
  if (core_ && core_->alive()) core_->onKill = detail::MakeCallback(std::move(callback));
  return *this;
}

void Tween::Kill(bool complete) {
  // Inside a sequence the complete flag has no effect: the tween is killed where it stands and
  // OnComplete does not run.
  if (core_) core_->Kill(complete);
}

void Tween::Complete() {
  if (core_) core_->Complete();
}

void Tween::Restart() {
  if (core_) core_->Restart();
}

void Tween::Pause() {
  if (core_) core_->Pause();
}

void Tween::Play() {
  if (core_) core_->Play();
}

bool Tween::IsActive() const { return core_ && core_->alive(); }

bool Tween::IsPlaying() const { return core_ && core_->playing(); }

// The core counts in double; the result is narrowed to float only here.
float Tween::Elapsed() const { return core_ ? static_cast<float>(core_->Elapsed()) : 0.0f; }

float Tween::Duration() const { return core_ ? static_cast<float>(core_->duration()) : 0.0f; }

Task<> Tween::AwaitCompletion() const {
  if (!core_) return Task<>::FromCanceled();
  return core_->AwaitCompletion();
}

}  // namespace engine::tween
