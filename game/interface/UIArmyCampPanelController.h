// The army-camp panel of the village interface. Each army camp keeps it (by
// injection); its screens, list and edit mode come with the interface.
#pragma once

#include "engine/core/Component.h"
#include "game/interface/services/IArmyCampPanel.h"

namespace InGameUI {

class UIArmyCampPanelController : public engine::MonoBehaviour, public IArmyCampPanel {};

}  // namespace InGameUI
