/*
 * Derives playing, alive and elapsed time from the clock whenever asked, using stored start and
 * stop times; no particles are simulated. Play, Stop and Clear apply their Self form to this
 * system alone or to those GetComponentsInChildren finds.
 */
#include "engine/render/ParticleSystem.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

template <class Fn>
void ParticleSystem::ForSelfAndChildren(bool withChildren, Fn&& fn) {
  if (!withChildren) {
    fn(*this);
    return;
  }
  for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>()) fn(*ps);
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps.PlaySelf(); });
}
void ParticleSystem::Stop(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps.StopSelf(); });
}
void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps.ClearSelf(); });
}

// A one-shot that runs out keeps playing_ true, so its end is computed: started at 10 with
// duration 5, it gives 15.
double ParticleSystem::StopTime() const {
  if (playing_ && !loop) return startTime_ + duration;
  return stopTime_;
}

bool ParticleSystem::isPlaying() const { return playing_ && (loop || Time::timeAsDouble() < StopTime()); }

void ParticleSystem::PlaySelf() {
  if (isPlaying()) return;
  playing_ = true;
  hasParticles_ = true;
  startTime_ = Time::timeAsDouble();
}

void ParticleSystem::StopSelf() {
  if (!playing_) return;
  // Must precede clearing playing_, which both calls read. Stopping that one-shot at 20 still
  // records 15, so its particles gain no extra life.
  stopTime_ = isPlaying() ? Time::timeAsDouble() : StopTime();
  playing_ = false;
}

void ParticleSystem::ClearSelf() {
  // A playing system goes on emitting; only what was left behind goes.
  if (isPlaying()) return;
  playing_ = false;
  hasParticles_ = false;
}

bool ParticleSystem::AliveSelf() const {
  if (isPlaying()) return true;
  // With startLifetime 2, a system that ended at 15 is alive until 17.
  return hasParticles_ && Time::timeAsDouble() < StopTime() + startLifetime;
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (!withChildren) return AliveSelf();
  for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>())
    if (ps->AliveSelf()) return true;
  return false;
}

float ParticleSystem::time() const {
  if (!isPlaying()) return 0;
  double t = Time::timeAsDouble() - startTime_;
  // A loop of zero duration is not wrapped, since fmod by 0 gives NaN.
  if (loop && duration > 0) t = std::fmod(t, static_cast<double>(duration));
  return static_cast<float>(t);
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
  playing_ = false;
  hasParticles_ = false;
}

}  // namespace engine
