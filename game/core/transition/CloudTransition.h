// The cloud curtain that covers the screen while a scene changes: two groups
// of clouds on the interface canvas slide in from the left and right edges
// until they meet (brought) and back out (hidden). Each group rests at
// anchored position (0, 0), off screen on its own side; covered is the left
// group at (bringPos, 0) and the right one at (-bringPos, 0).
//
// One movement runs at a time: a request stops the running one where it is.
// A caller awaiting a stopped movement goes on (in the next frame's task
// pass) as if it had ended. Each movement publishes its SoundFXEvent when it
// starts. Movements end with the component; callers awaiting them then see
// OperationCanceledException.
#pragma once

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "game/common/SFXUISound.h"

namespace engine::ui {
class RectTransform;
}

namespace Core {

class CloudTransition final : public engine::MonoBehaviour {
 public:
  // Closes the curtain; completes when the movement has ended or was stopped.
  engine::Task<> BringClouds();
  // Opens it; completes likewise.
  engine::Task<> HideClouds();

  bool IsMoving() const { return _sequence.IsActive(); }

  // Authored.
  engine::ui::RectTransform* leftCloudsParent = nullptr;
  engine::ui::RectTransform* rightCloudsParent = nullptr;
  float bringPos = 0;
  float duration = 0;
  engine::tween::Ease ease = engine::tween::kDefaultEase;

 protected:
  void OnDestroy() override;

 private:
  engine::Task<> Move(engine::Vector2 leftTarget, engine::Vector2 rightTarget, Events::SFXUISound sound);
  void SoundFx(Events::SFXUISound soundType);

  engine::tween::Sequence _sequence;
};

}  // namespace Core
