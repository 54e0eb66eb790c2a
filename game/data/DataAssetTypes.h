// Registers the game-data asset classes under their type names, for assets
// loaded from data/. Safe to call more than once.
#pragma once

namespace Global::Data {

void RegisterDataAssetTypes();

}  // namespace Global::Data
