// The village map's body read with the hand-written reader, as the game did
// before simdjson: the baseline beside BuildingMapJson::Read.
#pragma once

#include <memory>
#include <string_view>

#include "game/data/dynamic/BuildingMapDynamicData.h"

namespace bench_baseline {

std::shared_ptr<Global::Data::BuildingContentList> ReadBuildingMap(std::string_view text);

}  // namespace bench_baseline
