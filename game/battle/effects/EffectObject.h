// One pooled hit effect of one soldier kind: placed and played for each
// hit, it tells its manager when its particles are over and goes idle.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/rx/Disposable.h"
#include "game/common/BarracksSoldier.h"

namespace engine {
class ParticleSystem;
}

namespace WarZone {

class EffectObject : public engine::MonoBehaviour {
 public:
  using Callback = std::function<void(EffectObject*)>;

  // Faces along `direction` (kept when it is zero), moves to `position`,
  // plays, and once the particles are over calls back and deactivates.
  void OnPlay(engine::Vector3 position, engine::Vector3 direction, Callback callback);
  // Ends a wait under way without calling back.
  void Cancel();
  // Tests the particles (children included) once a frame; when none live on,
  // calls back with this effect and deactivates it. Cancel() ends it silently.
  void WaitForParticleEnd(Callback callback);

  bool IsPlaying() const { return static_cast<bool>(_wait); }

  // Authored on the template.
  Global::Data::BarracksSoldier soldierType = Global::Data::BarracksSoldier::Barbarian;
  engine::ParticleSystem* particleSystem = nullptr;

 protected:
  void OnEnable() override;

 private:
  engine::rx::Disposable _wait;
};

}  // namespace WarZone
