/*
 * Tracks the playback state of buses and event instances as plain records; no sound is produced in
 * this code. Start, Stop and Release change an instance's state, and the instance leaves the
 * system's list once it is both released and stopped. A fade-out is only a wait for a later frame,
 * ended by EndFades from the Update hook.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <string>

#include "engine/core/Time.h"

namespace engine::audio {

namespace {
constexpr std::string_view kBusPrefix = "bus:/";
}

AudioSystem::AudioSystem() : app_(&Application::Current()) {
  hook_ = app_->AddFrameHook(FramePhase::Update, [this] { EndFades(); });
}

AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::Current() { return Application::Current().Service<AudioSystem>(); }

Bus AudioSystem::GetBus(std::string_view path) {
  if (!path.starts_with(kBusPrefix)) return Bus();
  // One record is kept per path, so handles to the same bus share its state.
  for (auto& bus : buses_)
    if (bus->path == path) return Bus(bus);
  auto bus = std::make_shared<detail::BusState>();
  bus->path = std::string(path);
  buses_.push_back(bus);
  return Bus(bus);
}

EventInstance AudioSystem::CreateInstance(const Guid& eventId) {
  auto instance = std::make_shared<detail::InstanceState>();
  instance->system = this;
  instance->eventId = eventId;
  instances_.push_back(instance);
  return EventInstance(instance);
}

void AudioSystem::PlayOneShot(const Guid& eventId, Vector3 position) {
  if (oneShots_.size() == kOneShotLogSize) oneShots_.pop_front();
  oneShots_.push_back({eventId, position});
}

std::vector<AudioSystem::InstanceInfo> AudioSystem::instances() const {
  std::vector<InstanceInfo> out;
  out.reserve(instances_.size());
  for (auto& i : instances_) out.push_back({i->eventId, i->state, i->lastStop, i->released});
  return out;
}

void AudioSystem::Start(detail::InstanceState& instance) { instance.state = PlaybackState::Playing; }

void AudioSystem::Stop(detail::InstanceState& instance, StopMode mode) {
  if (instance.state == PlaybackState::Stopped) return;
  instance.lastStop = mode;
  if (mode == StopMode::Immediate) {
    instance.state = PlaybackState::Stopped;
    DestroyIfDone(instance);
  } else if (instance.state == PlaybackState::Playing) {
    // A second fade-out request skips this branch and leaves stopFrame alone, so it does not
    // prolong the first.
    instance.state = PlaybackState::Stopping;
    instance.stopFrame = Time::frameCount();
  }
}

void AudioSystem::Release(detail::InstanceState& instance) {
  instance.released = true;
  DestroyIfDone(instance);
}

void AudioSystem::DestroyIfDone(detail::InstanceState& instance) {
  if (!instance.released || instance.state != PlaybackState::Stopped) return;
  // This may free `instance`, so callers must not touch it afterwards.
  std::erase_if(instances_, [&](const auto& i) { return i.get() == &instance; });
}

void AudioSystem::EndFades() {
  int64_t frame = Time::frameCount();
  // A fade begun in frame 10 stays if this runs later in that frame, as 10 < 10 is false, and ends
  // in frame 11.
  for (auto& i : instances_)
    if (i->state == PlaybackState::Stopping && i->stopFrame < frame) i->state = PlaybackState::Stopped;
  std::erase_if(instances_, [](const auto& i) { return i->released && i->state == PlaybackState::Stopped; });
}

}  // namespace engine::audio
