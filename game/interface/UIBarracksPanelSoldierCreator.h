// The barracks training queue of the village interface. The village binds it
// from the scene so that the army popups can reach it; the queue and its
// services come with the interface.
#pragma once

#include "engine/core/Component.h"

namespace InGameUI {

class UIBarracksPanelSoldierCreator : public engine::MonoBehaviour {};

}  // namespace InGameUI
