// The village panels, as broadcast on the button-action hub: opening a panel
// broadcasts its value and the panel of that value opens.
#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

namespace InVillage {

ENGINE_ENUM(UIPanelEnum, int32_t, None, Shop, Profile, ArmyCamp, Barracks, Laboratory, BuildingInfo, SoldierInfo,
            WarHistory, Settings, Deck, DeckControlPopup, Clan)

}  // namespace InVillage
