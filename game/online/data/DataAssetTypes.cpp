/*
 * Registers the scalar value types, the provider list and the local provider with the asset
 * database, each under a text equal to its class name. The text is a separate literal, so renaming
 * a class leaves it unchanged.
 */
#include "game/online/data/DataAssetTypes.h"

#include "engine/platform/Assets.h"
#include "game/online/data/CharData.h"
#include "game/online/data/DataProviderLists.h"
#include "game/online/data/FloatData.h"
#include "game/online/data/IntegerData.h"
#include "game/online/data/ScalarLocalDataProvider.h"

namespace DataSystem {

void RegisterScalarDataAssetTypes() {
  engine::AssetDatabase::RegisterType<IntegerData>("IntegerData");
  engine::AssetDatabase::RegisterType<FloatData>("FloatData");
  engine::AssetDatabase::RegisterType<CharData>("CharData");
  engine::AssetDatabase::RegisterType<DataProviderLists>("DataProviderLists");
  engine::AssetDatabase::RegisterType<ScalarLocalDataProvider>("ScalarLocalDataProvider");
}

}  // namespace DataSystem
