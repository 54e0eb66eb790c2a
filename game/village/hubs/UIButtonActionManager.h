// The hub that carries the opening and closing of the village panels as
// UIPanelEnum values. No logic and no state; one instance per village scene.
#pragma once

#include "engine/core/Event.h"
#include "game/village/hubs/UIPanelEnum.h"

namespace InVillage {

class UIButtonActionManager {
 public:
  engine::Event<UIPanelEnum> OnPanelOpenButtonClick;
  engine::Event<UIPanelEnum> OnPanelCloseButtonClick;
};

}  // namespace InVillage
