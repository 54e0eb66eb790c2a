// A particle effect's play state; no particles are simulated. Time is the
// scaled engine time. A system that is not looping stops by itself after
// `duration`; after a stop its particles live on for up to `startLifetime`,
// so IsAlive stays true that long (Clear ends them at once). With
// playOnAwake it plays each time it is enabled, and disabling it stops and
// clears it (so pooled effects replay when reactivated). Play, Stop, Clear
// and IsAlive include the systems below it unless withChildren is false.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class ParticleSystem : public MonoBehaviour {
 public:
  float duration = 5;
  float startLifetime = 5;
  bool loop = true;
  bool playOnAwake = true;

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true);
  void Clear(bool withChildren = true);
  bool isPlaying() const;
  bool isStopped() const { return !IsAlive(false); }
  bool IsAlive(bool withChildren = true) const;
  // Seconds into the current cycle.
  float time() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  template <class Fn>
  void ForSelfAndChildren(bool withChildren, Fn&& fn);
  // When the emission stopped (by Stop, or by reaching the end of a single cycle).
  double StopTime() const;
  void PlaySelf();
  void StopSelf();
  void ClearSelf();
  bool AliveSelf() const;

  bool playing_ = false;
  bool hasParticles_ = false;
  double startTime_ = 0;
  double stopTime_ = 0;
};

}  // namespace engine
