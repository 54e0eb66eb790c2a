// The opponent's flag: its animator takes the controller named by the
// opponent's profile. A copy of the opponent is kept, as the battle scene's
// generator does not outlive it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/battle/opponent/FakeData.h"

namespace engine {
class Animator;
}

namespace WarZone {

class FakeDataGenerator;

class FlagAnimationController final : public engine::MonoBehaviour {
 public:
  void Construct(FakeDataGenerator* fakeDataGenerator);
  void OnGeneratedNewFakeData(const FakeData& fakeData);

  // Set on the scene.
  engine::Animator* animator = nullptr;

 protected:
  void OnDisable() override;

 private:
  FakeDataGenerator* _fakeDataGenerator = nullptr;
  FakeData _fakeData;
  engine::Subscription _generated;
};

}  // namespace WarZone
