// A handle to one playing copy of an audio event (AudioSystem::CreateInstance).
//
// An instance starts Stopped. start() plays it from its beginning; stop with
// Immediate ends it at once, with AllowFadeOut it is Stopping until the next
// frame (its fade has no length here, since nothing is heard) and then
// Stopped. release() lets the system destroy it once it is stopped (at once
// when it is); from then on the handle is invalid. Calls on an invalid handle
// do nothing.
#pragma once

#include <memory>

#include "engine/audio/AudioState.h"
#include "engine/audio/Guid.h"

namespace engine::audio {

class EventInstance {
 public:
  EventInstance() = default;

  bool isValid() const { return !state_.expired(); }
  void start();
  void stop(StopMode mode);
  void release();
  // Stopped for an invalid handle.
  PlaybackState playbackState() const;
  // The null id for an invalid handle.
  Guid eventId() const;

  bool operator==(const EventInstance& other) const {
    return !state_.owner_before(other.state_) && !other.state_.owner_before(state_);
  }

 private:
  friend class AudioSystem;
  explicit EventInstance(std::weak_ptr<detail::InstanceState> state) : state_(std::move(state)) {}

  std::weak_ptr<detail::InstanceState> state_;
};

}  // namespace engine::audio
