// The soldier type catalogue: one SoldierTypeData per soldier kind.
#pragma once

#include <vector>

#include "engine/platform/Assets.h"
#include "game/common/BarracksSoldier.h"
#include "game/data/types/SoldierTypeData.h"

namespace Global::Data {

class SoldierTypeDataProvider final : public engine::ScriptableObject {
 public:
  // The first type of that kind. Throws engine::LookupError when the
  // catalogue lacks it.
  SoldierTypeData& GetData(BarracksSoldier type) const;

  // "data": a list of SoldierTypeData references (paths or inline).
  void Read(const engine::Json& json, engine::AssetReader& reader) override;

  std::vector<SoldierTypeData*> data;
};

}  // namespace Global::Data
