/*
 * Loads the bubble texts from parsed JSON, through a container object into its list of entries.
 */
#include "game/onboarding/visual/BubblePopUpDatas.h"

#include "engine/platform/Json.h"

namespace DynamicVisualEventSystem {

void BubblePopUpData::FromJson(const engine::Json& json) { engine::json::Read(json, "Text", Text); }

void BubblePopUpDatas::Read(const engine::Json& json, engine::AssetReader& reader) {
  (void)reader;
  // Without an object holding this key, the list keeps what it had.
  const engine::Json* container = json.is_object() && json.contains("DataContainer") ? &json["DataContainer"] : nullptr;
  if (container) engine::json::Read(*container, "Data", DataContainer.Data);
}

}  // namespace DynamicVisualEventSystem
