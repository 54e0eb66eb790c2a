// A trained unit on its way from the barracks to its camp: a figure on the
// navigation grid with the kind's name over it, gone once it arrives (or at
// once when the grid has no way there).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class NavMeshAgent;
}  // namespace engine

namespace InGameUI {

class UITrainedSoldierWalk : public engine::MonoBehaviour {
 public:
  // A new walker at `from` (a root of the active scene) heading for `to`.
  static UITrainedSoldierWalk* Spawn(const std::string& label, engine::Vector3 from, engine::Vector3 to);

  engine::NavMeshAgent* agent = nullptr;
  // Apart from the figure, so that it reads as a name on the map.
  engine::WeakRef<engine::GameObject> label;
  engine::Vector3 target;
  // Left along the path when it counts as arrived.
  float arriveDistance = 0.1f;

 protected:
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  bool _started = false;
};

}  // namespace InGameUI
