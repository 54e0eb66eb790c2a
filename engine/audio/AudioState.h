// The state behind the audio handles (Bus, EventInstance), owned by the
// AudioSystem. Handles hold it weakly, so a handle kept past its system (or
// past the instance's end) turns invalid instead of dangling.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/audio/Guid.h"

namespace engine::audio {

class AudioSystem;

enum class PlaybackState { Stopped, Playing, Stopping };
enum class StopMode { AllowFadeOut, Immediate };

namespace detail {

struct BusState {
  std::string path;
  float volume = 1;
};

struct InstanceState {
  AudioSystem* system = nullptr;
  Guid eventId;
  PlaybackState state = PlaybackState::Stopped;
  std::optional<StopMode> lastStop;
  bool released = false;
  // The frame in which a fade-out began; it ends in a later frame.
  int64_t stopFrame = 0;
};

}  // namespace detail
}  // namespace engine::audio
