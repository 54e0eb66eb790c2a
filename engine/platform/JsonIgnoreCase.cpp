/*
 * Finds an object's property by name, first through the exact lookup and then by a scan that
 * ignores ASCII case.
 */
#include "engine/platform/JsonIgnoreCase.h"

#include <algorithm>

namespace engine::json {

namespace {
bool EqualIgnoreCase(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}
}  // namespace

const Json* FindIgnoreCase(const Json& obj, std::string_view key) {
  if (!obj.is_object()) return nullptr;
  auto exact = obj.find(key);
  if (exact != obj.end()) return &*exact;
  // The first match in insertion order wins: with "ID" before "Id", looking for "id" gives "ID".
  for (auto it = obj.begin(); it != obj.end(); ++it)
    if (EqualIgnoreCase(it.key(), key)) return &it.value();
  return nullptr;
}

}  // namespace engine::json
