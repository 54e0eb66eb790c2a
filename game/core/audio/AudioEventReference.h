// A data asset naming one audio event by its 128-bit id.
#pragma once

#include "engine/audio/Guid.h"
#include "engine/platform/Assets.h"

namespace Core {

class AudioEventReference final : public engine::ScriptableObject {
 public:
  const engine::audio::Guid& EventRef() const { return eventRef; }

  // "eventRef": the event id as GUID text; required.
  void Read(const engine::Json& json, engine::AssetReader& reader) override;

  engine::audio::Guid eventRef;
};

}  // namespace Core
