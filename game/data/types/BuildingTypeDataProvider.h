// The building type catalogue: one BuildingTypeData per building kind.
#pragma once

#include <vector>

#include "engine/platform/Assets.h"
#include "game/common/BuildingCategory.h"
#include "game/data/types/BuildingTypeData.h"

namespace Global::Data {

class BuildingTypeDataProvider final : public engine::ScriptableObject {
 public:
  // The first type whose id is the kind's building id. Throws
  // engine::LookupError when the catalogue lacks it.
  BuildingTypeData& GetTypeData(BuildingCategory category, int type) const;
  BuildingTypeData& GetTypeData(int category, int type) const;
  BuildingTypeData& GetTypeData(int id) const;

  // "data": a list of BuildingTypeData references (paths or inline).
  void Read(const engine::Json& json, engine::AssetReader& reader) override;

  std::vector<BuildingTypeData*> data;
};

}  // namespace Global::Data
