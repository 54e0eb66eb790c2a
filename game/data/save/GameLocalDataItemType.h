// The saved items. The value only keys the de-duplication of queued writes;
// it appears in no file.
#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

namespace Global::GameDataLocalSystem {

ENGINE_ENUM(GameLocalDataItemType, int32_t, None, BuildingMapData, TutorialData, CurrencyData, SoldierLevelData,
            SoldierDeckData, GemData, AudioVolumeData, ScalarData)

}  // namespace Global::GameDataLocalSystem
