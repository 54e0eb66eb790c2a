// The data asset that holds the building balance tables.
#pragma once

#include <string>

#include "game/data/static/BaseStaticData.h"
#include "game/data/static/BuildingStaticData.h"

namespace Global::Data {

class BuildingStaticDataWriter final : public BaseStaticData {
 public:
  // The tables; every reader shares them.
  const BuildingStaticData& Data() const { return staticData; }

  void OnUpdateData(const std::string& data) override;
  // "staticData": the record, whose parts may be table includes.
  void Read(const engine::Json& json, engine::AssetReader& reader) override;

  BuildingStaticData staticData;
};

}  // namespace Global::Data
