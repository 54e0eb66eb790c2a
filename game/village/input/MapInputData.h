// The village map input's tuning asset: how long a press must stay in place
// to count as a hold, and the detection value handed to MapHelper (the ground
// ray's reach). The other settings are kept with the asset and have no effect.
#pragma once

#include "engine/platform/Assets.h"

namespace InVillage {

class MapInputData final : public engine::ScriptableObject {
 public:
  float HoldTime() const { return holdTime; }
  float DeltaPositionSmoothness() const { return deltaPositionSmoothness; }
  int DetectionLayer() const { return detectionLayer; }
  float MouseScrollSmoothness() const { return mouseScrollSmoothness; }
  float CameraMoveSpeed() const { return cameraMoveSpeed; }

  // Every field by its name.
  void Read(const engine::Json& json, engine::AssetReader& reader) override;

  // Registers the asset type (safe to call more than once).
  static void RegisterType();

  float holdTime = 0.35f;
  float deltaPositionSmoothness = 0;
  int detectionLayer = 0;
  float mouseScrollSmoothness = 0;
  float cameraMoveSpeed = 0;
};

namespace VillageDataPaths {
inline constexpr const char* MapInputDataPath = "Village/MapInputData";
}

}  // namespace InVillage
