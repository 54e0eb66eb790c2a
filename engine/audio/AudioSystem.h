// The audio middleware the game calls: mixing buses by path with a volume,
// event instances created from an event id, and one-shot events at a world
// position. A per-Application service (AudioSystem::Current()).
//
// There are no sound banks and nothing is heard: the system keeps the state a
// player of sounds would have, and lets tests and tools read it back (the live
// instances, the most recent one-shots). Any path of the form "bus:/..." names
// a bus, made at its first lookup with volume 1; any event id can be played.
//
// Fades end in the Update phase of the frame after the stop; released
// instances are destroyed once they are stopped.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/audio/AudioState.h"
#include "engine/audio/Bus.h"
#include "engine/audio/EventInstance.h"
#include "engine/audio/Guid.h"
#include "engine/core/Application.h"
#include "engine/core/Math.h"

namespace engine::audio {

class AudioSystem final : public ApplicationService {
 public:
  // What the system remembers of one instance, for inspection.
  struct InstanceInfo {
    Guid eventId;
    PlaybackState state = PlaybackState::Stopped;
    std::optional<StopMode> lastStop;
    bool released = false;
  };
  struct OneShot {
    Guid eventId;
    Vector3 position;
  };
  // How many one-shots the log keeps (the oldest go first).
  static constexpr size_t kOneShotLogSize = 64;

  AudioSystem();
  ~AudioSystem() override;

  // The current Application's system (created on first use).
  static AudioSystem& Current();

  // The bus at `path`; an invalid handle when the path does not start with "bus:/".
  Bus GetBus(std::string_view path);
  // A new, stopped instance of the event.
  EventInstance CreateInstance(const Guid& eventId);
  // Plays the event once; it cannot be stopped or kept.
  void PlayOneShot(const Guid& eventId, Vector3 position);

  // The instances that exist now, oldest first.
  std::vector<InstanceInfo> instances() const;
  const std::deque<OneShot>& oneShots() const { return oneShots_; }

  // Used by EventInstance.
  void Start(detail::InstanceState& instance);
  void Stop(detail::InstanceState& instance, StopMode mode);
  void Release(detail::InstanceState& instance);

 private:
  void EndFades();
  void DestroyIfDone(detail::InstanceState& instance);

  Application* app_;
  Subscription hook_;
  std::vector<std::shared_ptr<detail::BusState>> buses_;
  std::vector<std::shared_ptr<detail::InstanceState>> instances_;
  std::deque<OneShot> oneShots_;
};

}  // namespace engine::audio
