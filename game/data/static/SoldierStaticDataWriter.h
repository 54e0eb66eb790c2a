// The data asset that holds the soldier balance tables.
#pragma once

#include <string>

#include "game/data/static/BaseStaticData.h"
#include "game/data/static/SoldierStaticData.h"

namespace Global::Data {

class SoldierStaticDataWriter final : public BaseStaticData {
 public:
  const ::Global::Data::SoldierStaticData& SoldierStaticData() const { return soldierStaticData; }

  // The first record of that kind, shared. A kind without a record gets an
  // empty record (kind 0, no levels): callers reading a level of it fail.
  const SoldierData& GetSoldierData(BarracksSoldier type) const;

  void OnUpdateData(const std::string& data) override;
  // "soldierStaticData": the record, whose parts may be table includes.
  void Read(const engine::Json& json, engine::AssetReader& reader) override;

  ::Global::Data::SoldierStaticData soldierStaticData;
};

}  // namespace Global::Data
