/*
 * Reads the two authored switches from JSON; the tutorial switch is not read, so loading leaves it
 * unchanged.
 */
#include "game/data/container/GameTestSettings.h"

#include "engine/platform/Json.h"

namespace Global::Data {

void GameTestSettings::Read(const engine::Json& json, engine::AssetReader& /*reader*/) {
  engine::json::Read(json, "mapDataDebugger", mapDataDebugger);
  engine::json::Read(json, "currencyFiller", currencyFiller);
}

}  // namespace Global::Data
