// Reading a JSON object of records into a map by key, member names in any
// case; shared by the backend's record files (internal to engine/backend).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/platform/Json.h"
#include "engine/platform/JsonIgnoreCase.h"

namespace engine::backend::detail {

// An absent or null member leaves `out` as it is; a bad item names its key.
template <class T>
void ReadMapIgnoreCase(const Json& obj, std::string_view key, std::map<std::string, T>& out) {
  const Json* value = json::FindIgnoreCase(obj, key);
  if (!value || value->is_null()) return;
  if (!value->is_object()) throw json::FieldError(std::string(key), "must be an object");
  std::map<std::string, T> items;
  for (auto it = value->begin(); it != value->end(); ++it) {
    T item{};
    Json holder = Json::object();
    holder["v"] = it.value();
    try {
      json::Read(holder, "v", item);
    } catch (const json::FieldError& e) {
      throw json::FieldError(std::string(key) + "." + it.key(), e.problem());
    }
    items.emplace(it.key(), std::move(item));
  }
  out = std::move(items);
}

}  // namespace engine::backend::detail
