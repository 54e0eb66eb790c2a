/*
 * Finds a member of a JSON object by its exact key first, then by a scan that ignores case.
 */
#include "server/Json.h"

#include <algorithm>
#include <cctype>

namespace server {

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

const Json* FindField(const Json& obj, std::string_view name) {
  if (!obj.is_object()) return nullptr;
  auto it = obj.find(std::string(name));
  if (it != obj.end()) return &*it;
  // Of several keys that differ only in case the first in document order wins, since ordered_json
  // keeps insertion order.
  for (auto i = obj.begin(); i != obj.end(); ++i) {
    if (SameIgnoringCase(i.key(), name)) return &i.value();
  }
  return nullptr;
}

}  // namespace server
