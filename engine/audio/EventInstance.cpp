/*
 * Forwards commands to the system that the instance state points back to, while queries read the
 * state directly; the lock keeps that state alive until the call returns.
 */
#include "engine/audio/EventInstance.h"

#include "engine/audio/AudioSystem.h"

namespace engine::audio {

void EventInstance::start() {
  if (auto s = state_.lock()) s->system->Start(*s);
}

void EventInstance::stop(StopMode mode) {
  if (auto s = state_.lock()) s->system->Stop(*s, mode);
}

void EventInstance::release() {
  if (auto s = state_.lock()) s->system->Release(*s);
}

PlaybackState EventInstance::playbackState() const {
  auto s = state_.lock();
  return s ? s->state : PlaybackState::Stopped;
}

Guid EventInstance::eventId() const {
  auto s = state_.lock();
  return s ? s->eventId : Guid();
}

}  // namespace engine::audio
