// Reading save texts: the text must be one JSON object (a record), nested
// at most kMaxDepth levels (the record itself is the first).
#pragma once

#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/platform/Json.h"

namespace Global::GameDataLocalSystem::LocalDataJson {

inline constexpr size_t kMaxDepth = 64;

// Throws engine::ParseError for text that is not JSON, JSON nested too
// deeply, or JSON that is not an object. Linear in the text.
engine::Json ParseRecord(std::string_view text);

// Reads obj[key] as a list of records (missing or null: nothing is called),
// calling `read` with each item; item errors name "key[i].field".
template <class ReadItem>
void ReadRecordList(const engine::Json& obj, std::string_view key, ReadItem&& read) {
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return;
  if (!it->is_array()) throw engine::json::FieldError(std::string(key), "must be a list");
  for (size_t i = 0; i < it->size(); ++i) {
    const engine::Json& item = (*it)[i];
    std::string field = std::string(key) + "[" + std::to_string(i) + "]";
    if (!item.is_object()) throw engine::json::FieldError(field, "must be an object");
    try {
      read(item);
    } catch (const engine::json::FieldError& e) {
      throw engine::json::FieldError(field + "." + e.field(), e.problem());
    }
  }
}

}  // namespace Global::GameDataLocalSystem::LocalDataJson
