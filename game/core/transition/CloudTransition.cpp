#include "game/core/transition/CloudTransition.h"

#include <functional>

#include "engine/async/DestroyToken.h"
#include "engine/async/LoopAwaiter.h"
#include "engine/tween/UiTweens.h"
#include "game/core/events/EventBusProvider.h"
#include "game/core/events/GameEvents.h"

namespace Core {

engine::Task<> CloudTransition::BringClouds() {
  return Move({bringPos, 0}, {-bringPos, 0}, Events::SFXUISound::CloudOpen);
}

engine::Task<> CloudTransition::HideClouds() { return Move({0, 0}, {0, 0}, Events::SFXUISound::CloudClose); }

void CloudTransition::OnDestroy() { _sequence.Kill(); }

engine::Task<> CloudTransition::Move(engine::Vector2 leftTarget, engine::Vector2 rightTarget,
                                     Events::SFXUISound sound) {
  // Stopped where it is: its caller's wait below sees it end.
  if (_sequence.IsActive()) _sequence.Kill();
  engine::tween::Sequence sequence = engine::tween::Sequence::Create();
  sequence.Join(engine::tween::MoveAnchored(leftCloudsParent, leftTarget, duration).SetEase(ease))
      .Join(engine::tween::MoveAnchored(rightCloudsParent, rightTarget, duration).SetEase(ease));
  _sequence = sequence;
  SoundFx(sound);
  // Polled once a frame rather than awaited: a stopped movement lets its caller
  // go on in the next task pass, not inside the request that stopped it. Named
  // first: GCC 12 destroys a lambda temporary of a co_await expression twice.
  std::function<bool()> ended = [sequence] { return !sequence.IsActive(); };
  co_await engine::WaitUntil(ended, engine::GetCancellationTokenOnDestroy(this));
}

void CloudTransition::SoundFx(Events::SFXUISound soundType) {
  Events::SoundFXEvent e;
  e.UIType = soundType;
  Events::EventBusProvider::Instance().Publish(e);
}

}  // namespace Core
