/*
 * Binds each battle data class to the type name under which the asset database knows it. Names are
 * checked one by one, so a call after a partial registration adds just what is lacking.
 */
#include "game/battle/BattleAssetTypes.h"

#include "engine/platform/Assets.h"
#include "game/battle/halls/WarZoneBuildingVisualDataNew.h"
#include "game/battle/opponent/EnemySoldierRankData.h"
#include "game/battle/opponent/FakeDataProfile.h"
#include "game/battle/opponent/RankStaticData.h"
#include "game/online/data/IntegerData.h"
#include "game/battle/touchgrid/SoldierInputDataProvider.h"

namespace WarZone {

namespace {
template <class T>
void Register(const char* typeName) {
  // A name already taken keeps its first registration, even if that was made elsewhere for another
  // class.
  if (!engine::AssetDatabase::IsTypeRegistered(typeName)) engine::AssetDatabase::RegisterType<T>(typeName);
}
}  // namespace

void RegisterBattleAssetTypes() {
  Register<RankStaticData>("RankStaticData");
  Register<EnemySoldierRankData>("EnemySoldierRankData");
  Register<FakeDataProfile>("FakeDataProfile");
  Register<WarZoneBuildingVisualDataNew>("WarZoneBuildingVisualDataNew");
  // Registered by its bare name, without the DataSystem namespace.
  Register<DataSystem::IntegerData>("IntegerData");
  Register<SoldierInputDataProvider>("SoldierInputDataProvider");
}

}  // namespace WarZone
