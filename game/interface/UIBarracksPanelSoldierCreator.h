// The barracks training queue of the village interface. The village binds it
// from the scene so that the army popups can reach it; the queue and its
// services come with the interface.
#pragma once

#include "engine/core/Component.h"

namespace InGameUI {

class UIBarracksPanelSoldierCreator : public engine::MonoBehaviour {
 public:
  // The housing of every queued unit is at least the free room of all camps
  // (true without a camp).
  bool CapacityIsFull() const;
  // Something is queued.
  bool IsTrainingSoldier() const;
};

}  // namespace InGameUI
