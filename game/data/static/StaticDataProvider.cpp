/*
 * Routes replacement texts to the balance tables by key and keeps a version number per key.
 * Entries and versions are separate lists: replacing a table leaves its version as it was, so a
 * caller that wants both makes both calls. Loading turns asset references into plain pointers,
 * which this class does not delete.
 */
#include "game/data/static/StaticDataProvider.h"

#include "engine/core/Errors.h"
#include "engine/platform/Json.h"

namespace Global::Data {

void StaticDataVersionContent::FromJson(const engine::Json& json) {
  engine::json::Read(json, "key", key);
  engine::json::Read(json, "version", version);
}

void StaticDataVersion::FromJson(const engine::Json& json) { engine::json::Read(json, "content", content); }

void StaticDataProvider::UpdateStaticData(const std::map<std::string, std::string>& rawDataPair) {
  // The map runs in key order. With keys "a", "b" and "c" and no entry for "b", "a" has been
  // replaced and "c" has not when the exception leaves.
  for (const auto& [key, text] : rawDataPair) {
    BaseStaticData* target = nullptr;
    // Kept apart from the pointer because an entry may exist with a null asset, which gets its own
    // error message.
    bool found = false;
    for (const StaticDataContent& entry : dataContent)
      if (entry.key == key) {
        target = entry.baseStaticData;
        found = true;
        break;
      }
    if (!found) throw engine::LookupError("No static data entry with the key '" + key + "'");
    if (!target) throw engine::LookupError("The static data entry '" + key + "' has no asset");
    target->OnUpdateData(text);
  }
}

void StaticDataProvider::UpdateStaticDataVersion(const std::string& serverItemKey, float serverItemVersion) {
  for (StaticDataVersionContent& entry : staticDataVersion.content)
    if (entry.key == serverItemKey) {
      entry.version = serverItemVersion;
      return;
    }
}

void StaticDataProvider::Read(const engine::Json& json, engine::AssetReader& reader) {
  if (auto it = json.find("dataContent"); it != json.end() && !it->is_null()) {
    if (!it->is_array()) throw engine::ParseError("Field 'dataContent' must be a list");
    // Entries gather in a local list, so a throw midway keeps the old one. An absent or null list
    // also leaves it unchanged.
    std::vector<StaticDataContent> entries;
    for (const engine::Json& item : *it) {
      StaticDataContent entry;
      engine::json::Read(item, "key", entry.key);
      if (auto asset = item.find("baseStaticData"); asset != item.end())
        entry.baseStaticData = reader.Ref<BaseStaticData>(*asset);
      entries.push_back(std::move(entry));
    }
    dataContent = std::move(entries);
  }
  engine::json::Read(json, "staticDataVersion", staticDataVersion);
}

}  // namespace Global::Data
