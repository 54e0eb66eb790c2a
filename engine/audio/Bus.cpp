/*
 * Reads and writes a bus's shared state through a weak reference that is locked for each call.
 */
#include "engine/audio/Bus.h"

namespace engine::audio {

void Bus::setVolume(float volume) {
  if (auto s = state_.lock()) s->volume = volume;
}

float Bus::volume() const {
  auto s = state_.lock();
  return s ? s->volume : 0.0f;
}

std::string Bus::path() const {
  auto s = state_.lock();
  return s ? s->path : std::string();
}

}  // namespace engine::audio
