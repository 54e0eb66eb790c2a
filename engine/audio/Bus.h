// A handle to a mixing bus of the AudioSystem, looked up by path
// (AudioSystem::GetBus("bus:/SFX")). A default handle, or one whose system has
// gone, is invalid: setting its volume does nothing and it reads 0.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioState.h"

namespace engine::audio {

class Bus {
 public:
  Bus() = default;

  bool isValid() const { return !state_.expired(); }
  // 1 is the authored level, 0 silence.
  void setVolume(float volume);
  float volume() const;
  std::string path() const;

 private:
  friend class AudioSystem;
  explicit Bus(std::weak_ptr<detail::BusState> state) : state_(std::move(state)) {}

  std::weak_ptr<detail::BusState> state_;
};

}  // namespace engine::audio
