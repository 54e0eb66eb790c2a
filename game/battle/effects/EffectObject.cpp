/*
 * Plays a particle effect and polls it once a frame until it is over, with one subscription
 * serving both as the wait and as the playing flag.
 */
#include "game/battle/effects/EffectObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/rx/FrameHub.h"

namespace WarZone {

// A pooled effect may be switched on again, so a wait left from its last use is ended.
void EffectObject::OnEnable() { Cancel(); }

void EffectObject::Cancel() { _wait.Dispose(); }

void EffectObject::OnPlay(engine::Vector3 position, engine::Vector3 direction, Callback callback) {
  engine::Transform* t = transform();
  if (direction != engine::Vector3::zero()) t->setRotation(engine::Quaternion::LookRotation(direction));
  t->setPosition(position);
  if (particleSystem) particleSystem->Play();
  Cancel();
  WaitForParticleEnd(std::move(callback));
}

void EffectObject::WaitForParticleEnd(Callback callback) {
  _wait = engine::rx::FrameHub::Current().Subscribe([this, callback = std::move(callback)](int64_t) {
    // Without a particle system the wait ends on its first frame.
    if (particleSystem && particleSystem->IsAlive(true)) return;
    // Ends this subscription: the callback below runs from the copy.
    Callback done = callback;
    _wait.Dispose();
    if (done) done(this);
    // Comes after the callback, so a callback that replayed this effect at once would see it
    // switched off again.
    gameObject()->SetActive(false);
  });
}

}  // namespace WarZone
