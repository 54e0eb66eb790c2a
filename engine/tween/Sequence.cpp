/*
 * Forwards each timeline call to the shared SequenceCore, which does the checking and placing, and
 * returns the same handle so that calls chain. Create makes that core and registers it with the
 * current TweenManager; the settings further down go to Tween instead.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Errors.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenManager.h"

namespace engine::tween {

Sequence Sequence::Create() {
  auto core = std::make_shared<detail::SequenceCore>();
  // The manager is given the core first, as the move below leaves this pointer null.
  TweenManager::Current().Add(core);
  return Sequence(std::move(core));
}

// The timeline calls all go through here, so an empty handle throws instead of dereferencing null.
// The cast relies on a Sequence holding a core made by Create.
detail::SequenceCore& Sequence::sequence() const {
  if (!core()) throw InvalidOperationError("The sequence handle is empty: make one with Sequence::Create()");
  return static_cast<detail::SequenceCore&>(*core());
}

Sequence& Sequence::Append(const Tween& tween) {
  sequence().Append(tween.core());
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  sequence().Join(tween.core());
  return *this;
}

Sequence& Sequence::Insert(float atTime, const Tween& tween) {
  sequence().Insert(atTime, tween.core());
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  sequence().AppendInterval(seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  sequence().PrependInterval(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  sequence().AppendCallback(detail::MakeCallback(std::move(callback)));
  return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
  sequence().InsertCallback(atTime, detail::MakeCallback(std::move(callback)));
  return *this;
}

// Hides the Tween setter to return Sequence&, so that Append can still follow in the chain.
Sequence& Sequence::SetEase(Ease ease) {
  Tween::SetEase(ease);
  return *this;
}

Sequence& Sequence::SetDelay(float seconds) {
  Tween::SetDelay(seconds);
  return *this;
}

Sequence& Sequence::SetLoops(int loops, LoopType type) {
  Tween::SetLoops(loops, type);
  return *this;
}

Sequence& Sequence::SetUpdate(bool ignoreTimeScale) {
  Tween::SetUpdate(ignoreTimeScale);
  return *this;
}

Sequence& Sequence::OnStart(std::function<void()> callback) {
  Tween::OnStart(std::move(callback));
  return *this;
}

Sequence& Sequence::OnUpdate(std::function<void()> callback) {
  Tween::OnUpdate(std::move(callback));
  return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> callback) {
  Tween::OnComplete(std::move(callback));
  return *this;
}

Sequence& Sequence::OnKill(std::function<void()> callback) {
  Tween::OnKill(std::move(callback));
  return *this;
}

}  // namespace engine::tween
