/*
 * Fills the raid rules from the "Data" key alone and resolves no asset references.
 */
#include "game/data/static/LootingMechanicDataScriptable.h"

#include "engine/platform/Json.h"

namespace Global::Data {

void LootingMechanicDataScriptable::Read(const engine::Json& json, engine::AssetReader& reader) {
  (void)reader;
  engine::json::Read(json, "Data", Data);
}

}  // namespace Global::Data
