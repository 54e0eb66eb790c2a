// The opponents' looks and the names they go by.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/Assets.h"
#include "engine/platform/JsonFwd.h"
#include "game/battle/opponent/FakeData.h"

namespace WarZone {

class FakeDataProfile final : public engine::ScriptableObject {
 public:
  // A random entry carrying a random name (two draws). The name is written
  // into the entry itself, so an entry drawn again shows the latest name.
  // Throws engine::LookupError when either list is empty.
  FakeDataProfileContent& GetFakeProfile();

  void Read(const engine::Json& json, engine::AssetReader& reader) override;

  std::vector<FakeDataProfileContent> data;
  std::vector<std::string> profileNames;
};

}  // namespace WarZone
