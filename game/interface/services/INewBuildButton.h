// A build button, as the village's wall chain sees it: a build request for a
// given cell, under the button's own checks and messages. The interface
// implements it.
#pragma once

#include "engine/core/Math.h"

namespace InGameUI {

class INewBuildButton {
 public:
  virtual ~INewBuildButton() = default;
  virtual void BuildManuelBuilding(engine::Vector2Int midPoint) = 0;
};

}  // namespace InGameUI
