// Reading JSON written by others (the backend's replies, its records): a
// property is found whatever the case of its name, an exact match first.
// Otherwise as json::Read: missing or null leaves `out` as it is, a value of
// the wrong kind throws a FieldError naming the property.
#pragma once

#include <string>
#include <string_view>

#include "engine/platform/Json.h"

namespace engine::json {

// The property named `key` in any case, or null when there is none (or
// `obj` is no object).
const Json* FindIgnoreCase(const Json& obj, std::string_view key);

template <class T>
void ReadIgnoreCase(const Json& obj, std::string_view key, T& out) {
  const Json* value = FindIgnoreCase(obj, key);
  if (!value || value->is_null()) return;
  try {
    detail::ReadValue(*value, out);
  } catch (const FieldError& e) {
    throw FieldError(detail::JoinField(key, e.field()), e.problem());
  }
}

}  // namespace engine::json
