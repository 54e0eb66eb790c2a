/*
 * Converts the records exchanged with the cloud functions to JSON and back. ToJson writes fixed
 * member names with an explicit null for an unset optional, while FromJson fills an existing
 * record through lookups that ignore case. ToJsonText turns a record into text, and
 * ParseRequestUserDataResults takes a reply text and runs FromJson on each element. A member of
 * the wrong kind surfaces as a FieldError, whose field path is lengthened on its way out.
 */
#include "game/online/cloud/CloudRecords.h"

#include "engine/platform/Json.h"
#include "engine/platform/JsonIgnoreCase.h"

namespace PlayFabSystems::Cloud {

using engine::Json;
using engine::json::FindIgnoreCase;
using engine::json::ReadIgnoreCase;

namespace {

// An unset text is written as null and an empty one as an empty string, so the two stay distinct
// when read back.
Json TextOrNull(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

// A missing key leaves out as it was, null clears it and a text replaces it.
void ReadOptionalText(const Json& json, std::string_view key, std::optional<std::string>& out) {
  const Json* value = FindIgnoreCase(json, key);
  if (!value) return;
  if (value->is_null()) {
    out.reset();
    return;
  }
  // Read into a local first, so a read that throws leaves out untouched.
  std::string text;
  ReadIgnoreCase(json, key, text);
  out = std::move(text);
}

// Missing and null both give nullptr, which the callers take as nothing to read; any other kind of
// value throws. The pointer refers into json, so it must not outlive it.
const Json* FindObject(const Json& json, std::string_view key) {
  const Json* value = FindIgnoreCase(json, key);
  if (!value || value->is_null()) return nullptr;
  if (!value->is_object()) throw engine::json::FieldError(std::string(key), "must be an object");
  return value;
}

const Json* FindList(const Json& json, std::string_view key) {
  const Json* value = FindIgnoreCase(json, key);
  if (!value || value->is_null()) return nullptr;
  if (!value->is_array()) throw engine::json::FieldError(std::string(key), "must be a list");
  return value;
}

template <class V>
Json PairsObject(const KeyValuePairList<V>& pairs) {
  Json object = Json::object();
  // A repeated key keeps its last value: the pairs a=1 and a=2 become one member a with 2.
  for (const auto& [key, value] : pairs) object[key] = value;
  return object;
}

template <class V>
void ReadPairsObject(const Json& json, std::string_view key, KeyValuePairList<V>& out) {
  const Json* object = FindObject(json, key);
  if (!object) return;
  KeyValuePairList<V> pairs;
  for (auto it = object->begin(); it != object->end(); ++it) {
    V value{};
    // Read finds a value by its key, so each value is wrapped in an object with that single
    // member. Its errors then carry the key.
    Json holder = Json::object();
    holder[it.key()] = it.value();
    try {
      engine::json::Read(holder, it.key(), value);
    } catch (const engine::json::FieldError& e) {
      // The outer name is put in front: a problem in field Rank is reported as KeyValuePairs.Rank.
      throw engine::json::FieldError(std::string(key) + "." + e.field(), e.problem());
    }
    pairs.emplace_back(it.key(), std::move(value));
  }
  // Assigned only after every pair has been read, so a bad value leaves out unchanged. An object
  // with no members empties the list.
  out = std::move(pairs);
}

}  // namespace

Json RequestUserDataRecord::ToJson() const {
  Json j = Json::object();
  j["DataToRequest"] = DataToRequest;
  j["UserDisplayName"] = TextOrNull(UserDisplayName);
  return j;
}

void RequestUserDataRecord::FromJson(const Json& json) {
  ReadIgnoreCase(json, "DataToRequest", DataToRequest);
  ReadOptionalText(json, "UserDisplayName", UserDisplayName);
}

Json RequestUserDataResultRecord::ToJson() const {
  Json j = Json::object();
  j["dataKey"] = dataKey;
  j["dataRecord"] = dataRecord ? dataRecord->ToJson() : Json(nullptr);
  return j;
}

void RequestUserDataResultRecord::FromJson(const Json& json) {
  ReadIgnoreCase(json, "dataKey", dataKey);
  // A missing or null dataRecord leaves the present one in place; it does not clear it.
  if (const Json* record = FindObject(json, "dataRecord")) {
    // A fresh record keeps old field values from mixing with the new ones, and dataRecord stays as
    // it was if the reading throws.
    engine::backend::UserDataRecord read;
    read.FromJson(*record);
    dataRecord = std::move(read);
  }
}

Json UpdateUserDataRecord::ToJson() const {
  Json j = Json::object();
  j["KeyValuePairs"] = PairsObject(KeyValuePairs);
  return j;
}

void UpdateUserDataRecord::FromJson(const Json& json) { ReadPairsObject(json, "KeyValuePairs", KeyValuePairs); }

Json UpdateUserStatisticRequestRecord::ToJson() const {
  Json j = Json::object();
  j["KeyValuePairs"] = PairsObject(KeyValuePairs);
  return j;
}

void UpdateUserStatisticRequestRecord::FromJson(const Json& json) {
  ReadPairsObject(json, "KeyValuePairs", KeyValuePairs);
}

Json AttackEnemyRecord::ToJson() const {
  Json j = Json::object();
  j["myName"] = TextOrNull(myName);
  j["enemyPlayFabID"] = enemyPlayFabID;
  j["dateTimeNow"] = dateTimeNow;
  return j;
}

void AttackEnemyRecord::FromJson(const Json& json) {
  ReadOptionalText(json, "myName", myName);
  ReadIgnoreCase(json, "enemyPlayFabID", enemyPlayFabID);
  ReadIgnoreCase(json, "dateTimeNow", dateTimeNow);
}

Json EndMatchRecord::ToJson() const {
  Json j = Json::object();
  j["playerID"] = playerID;
  j["opponentID"] = opponentID;
  j["goldCount"] = goldCount;
  j["elixirCount"] = elixirCount;
  j["totalBuildingPercent"] = totalBuildingPercent;
  j["starCount"] = starCount;
  // An unset list goes out as null and a set but empty one as an empty array.
  if (spentSoldiers) {
    Json list = Json::array();
    // Pairs are written as Key and Value objects in an array, which keeps their order and any
    // repeated kind. A kind numbered 2 with a count of 5 becomes Key 2, Value 5.
    for (const auto& [kind, count] : *spentSoldiers)
      list.push_back(Json{{"Key", static_cast<int32_t>(kind)}, {"Value", count}});
    j["spentSoldiers"] = std::move(list);
  } else {
    j["spentSoldiers"] = nullptr;
  }
  if (totalLoots) {
    Json list = Json::array();
    for (const auto& [building, loot] : *totalLoots) {
      // The key has three parts and so cannot be a JSON member name; it is nested as an object of
      // its own. A loot of 300 and 120 is written as Item1 300 and Item2 120.
      Json key = {{"BuildingID", building.BuildingID},
                  {"BuildingPositionX", building.BuildingPositionX},
                  {"BuildingPositionZ", building.BuildingPositionZ}};
      list.push_back(Json{{"Key", std::move(key)}, {"Value", Json{{"Item1", loot.first}, {"Item2", loot.second}}}});
    }
    j["totalLoots"] = std::move(list);
  } else {
    j["totalLoots"] = nullptr;
  }
  j["processedEnemyBuildingDataJson"] = TextOrNull(processedEnemyBuildingDataJson);
  return j;
}

void EndMatchRecord::FromJson(const Json& json) {
  ReadIgnoreCase(json, "playerID", playerID);
  ReadIgnoreCase(json, "opponentID", opponentID);
  ReadIgnoreCase(json, "goldCount", goldCount);
  ReadIgnoreCase(json, "elixirCount", elixirCount);
  ReadIgnoreCase(json, "totalBuildingPercent", totalBuildingPercent);
  ReadIgnoreCase(json, "starCount", starCount);
  if (const Json* list = FindList(json, "spentSoldiers")) {
    // emplace() drops earlier entries, so a list in the JSON replaces the old one. With a missing
    // or null list the old one stays.
    spentSoldiers.emplace();
    for (const Json& item : *list) {
      // Declared inside the loop, so nothing carries over from one item to the next.
      Global::Data::BarracksSoldier kind{};
      int32_t count = 0;
      ReadIgnoreCase(item, "Key", kind);
      ReadIgnoreCase(item, "Value", count);
      spentSoldiers->emplace_back(kind, count);
    }
  }
  if (const Json* list = FindList(json, "totalLoots")) {
    totalLoots.emplace();
    for (const Json& item : *list) {
      Events::LootBuildingReferences building;
      std::pair<int32_t, int32_t> loot{0, 0};
      if (const Json* key = FindObject(item, "Key")) {
        ReadIgnoreCase(*key, "BuildingID", building.BuildingID);
        ReadIgnoreCase(*key, "BuildingPositionX", building.BuildingPositionX);
        ReadIgnoreCase(*key, "BuildingPositionZ", building.BuildingPositionZ);
      }
      // An item without a Value object is still added, with a loot of 0 and 0.
      if (const Json* value = FindObject(item, "Value")) {
        ReadIgnoreCase(*value, "Item1", loot.first);
        ReadIgnoreCase(*value, "Item2", loot.second);
      }
      totalLoots->emplace_back(building, loot);
    }
  }
  ReadOptionalText(json, "processedEnemyBuildingDataJson", processedEnemyBuildingDataJson);
}

// The template's body is in this source file, so other sources can link only to the instantiations
// listed below. A new record type needs its own line there.
template <class Record>
std::string ToJsonText(const Record& record) {
  return engine::json::Dump(record.ToJson());
}

template std::string ToJsonText(const RequestUserDataRecord&);
template std::string ToJsonText(const RequestUserDataResultRecord&);
template std::string ToJsonText(const UpdateUserDataRecord&);
template std::string ToJsonText(const UpdateUserStatisticRequestRecord&);
template std::string ToJsonText(const AttackEnemyRecord&);
template std::string ToJsonText(const EndMatchRecord&);

// Gives a quoted and escaped JSON string, so the result can stand as a JSON value by itself.
std::string JsonStringText(std::string_view text) { return engine::json::Dump(Json(std::string(text))); }

std::vector<RequestUserDataResultRecord> ParseRequestUserDataResults(std::string_view text) {
  Json json;
  try {
    json = Json::parse(text);
  } catch (const Json::exception& e) {
    throw engine::ParseError(std::string("The data reply is not JSON: ") + e.what());
  }
  if (!json.is_array()) throw engine::ParseError("The data reply is not a list");
  // It is all or nothing: one bad element throws and the records read before it are discarded.
  std::vector<RequestUserDataResultRecord> records;
  for (size_t i = 0; i < json.size(); ++i) {
    RequestUserDataResultRecord record;
    try {
      // The field is left empty because the handler below adds the index: a third element that is
      // no object is reported as [2], and a bad dataKey within it as [2].dataKey.
      if (!json[i].is_object()) throw engine::json::FieldError("", "must be an object");
      record.FromJson(json[i]);
    } catch (const engine::json::FieldError& e) {
      throw engine::json::FieldError("[" + std::to_string(i) + "]" + (e.field().empty() ? "" : "." + e.field()),
                                     e.problem());
    }
    records.push_back(std::move(record));
  }
  return records;
}

}  // namespace PlayFabSystems::Cloud
