// The bubble texts of the visual-event tutorial, authored as one data asset
// ({"DataContainer":{"Data":[{"Text":"..."}, ...]}}).
#pragma once

#include <string>

#include "engine/platform/JsonFwd.h"
#include "game/onboarding/visual/DynamicVisualDataContainer.h"

namespace DynamicVisualEventSystem {

struct BubblePopUpData {
  std::string Text;

  void FromJson(const engine::Json& json);
};

class BubblePopUpDatas final : public BaseTutorialScriptableData<BubblePopUpData> {
 public:
  static constexpr const char* kAssetPath = "Orvandel/Tutorial/Bubble";
  static constexpr const char* kDefaultName = "BubblePopUpDatas";

  void Read(const engine::Json& json, engine::AssetReader& reader) override;
};

}  // namespace DynamicVisualEventSystem
