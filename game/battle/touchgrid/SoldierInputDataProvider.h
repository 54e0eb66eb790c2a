// The touch deployment's timing, as a data asset that the cloud can replace.
#pragma once

#include <string_view>

#include "engine/platform/Assets.h"
#include "engine/platform/JsonFwd.h"
#include "game/battle/touchgrid/SoldierInputData.h"

namespace WarZone {

class SoldierInputDataProvider final : public engine::ScriptableObject {
 public:
  const SoldierInputData& Data() const { return data; }

  // Replaces the record with the one in the JSON text (keys are the field
  // names). A text that does not parse or has the wrong shape leaves the
  // record as it was and logs a console error; returns whether it was taken.
  bool SetDataFromCloud(std::string_view soldierInputDataJson);

  void Read(const engine::Json& json, engine::AssetReader& reader) override;

  SoldierInputData data;
};

}  // namespace WarZone
