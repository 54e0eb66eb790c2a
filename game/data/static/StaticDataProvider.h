// The list of balance-table assets that backend title data may replace, by
// key, with the version of each. Nothing in the game triggers a replacement.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/platform/Assets.h"
#include "engine/platform/JsonFwd.h"
#include "game/data/static/BaseStaticData.h"

namespace Global::Data {

struct StaticDataContent {
  std::string key;
  BaseStaticData* baseStaticData = nullptr;
};

struct StaticDataVersionContent {
  std::string key;
  float version = 0;

  void FromJson(const engine::Json& json);
};

struct StaticDataVersion {
  std::vector<StaticDataVersionContent> content;

  void FromJson(const engine::Json& json);
};

class StaticDataProvider final : public engine::ScriptableObject {
 public:
  const ::Global::Data::StaticDataVersion& StaticDataVersion() const { return staticDataVersion; }

  // Hands each text to the asset of the first entry with its key. Throws
  // engine::LookupError for a key that no entry holds (the texts before it
  // are already applied).
  void UpdateStaticData(const std::map<std::string, std::string>& rawDataPair);
  // Sets the version of the first version entry with that key, if any.
  void UpdateStaticDataVersion(const std::string& serverItemKey, float serverItemVersion);
  void SaveData() {}
  void ExportDataToJson() {}

  void Read(const engine::Json& json, engine::AssetReader& reader) override;

  std::vector<StaticDataContent> dataContent;
  ::Global::Data::StaticDataVersion staticDataVersion;
};

}  // namespace Global::Data
