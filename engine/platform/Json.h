// JSON helpers for plain records: data assets' fields and save files.
//
// Reading is forgiving about what is absent and strict about what is there:
//   json::Read(obj, "level", level);          // missing or null: `level` keeps its value
//   json::ReadRequired(obj, "id", id);        // missing: ParseError
// A present value of the wrong kind throws a ParseError (a json::FieldError)
// that names the field, nested records and list items included
// ("Field 'waves[2].count' must be an integer"). Supported: bool, integers
// (a JSON integer in the type's range; 2.0 is not an integer), float and double
// (any number), std::string, enums (by their integer value), std::vector of
// these, and records with `void FromJson(const Json&)` (whose own Read calls
// keep their defaults for missing keys).
//
// Writing: values go in as nlohmann builds them, except floats, which go
// through FloatValue so that 0.3f is written 0.3 and 1.0f is written 1.0.
#pragma once

#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Errors.h"

namespace engine {

using Json = nlohmann::ordered_json;

namespace json {

// A field of the wrong kind, out of range or missing; `field` is its path.
class FieldError : public ParseError {
 public:
  FieldError(std::string field, std::string problem)
      : ParseError("Field '" + field + "' " + problem), field_(std::move(field)), problem_(std::move(problem)) {}
  const std::string& field() const { return field_; }
  const std::string& problem() const { return problem_; }

 private:
  std::string field_;
  std::string problem_;
};

template <class T>
concept JsonRecord = requires(T& t, const Json& j) {
  t.FromJson(j);
};

namespace detail {

// "a" + "b" -> "a.b", "a" + "[1]" -> "a[1]".
inline std::string JoinField(std::string_view outer, std::string_view inner) {
  std::string out(outer);
  if (inner.empty()) return out;
  if (inner.front() != '[' && !out.empty()) out += '.';
  out += inner;
  return out;
}

template <class T>
void ReadValue(const Json& value, T& out);

template <class T>
void ReadInteger(const Json& value, T& out) {
  if (!value.is_number_integer()) throw FieldError("", "must be an integer");
  if (value.is_number_unsigned()) {
    auto v = value.get<unsigned long long>();
    if (!std::in_range<T>(v)) throw FieldError("", "is out of range");
    out = static_cast<T>(v);
  } else {
    auto v = value.get<long long>();
    if (!std::in_range<T>(v)) throw FieldError("", "is out of range");
    out = static_cast<T>(v);
  }
}

template <class X>
void ReadList(const Json& value, std::vector<X>& out) {
  if (!value.is_array()) throw FieldError("", "must be a list");
  std::vector<X> items;
  items.reserve(value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    X item{};
    try {
      ReadValue(value[i], item);
    } catch (const FieldError& e) {
      throw FieldError(JoinField("[" + std::to_string(i) + "]", e.field()), e.problem());
    }
    items.push_back(std::move(item));
  }
  out = std::move(items);
}

template <class T>
struct IsVector : std::false_type {};
template <class X, class A>
struct IsVector<std::vector<X, A>> : std::true_type {};

template <class T>
void ReadValue(const Json& value, T& out) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!value.is_boolean()) throw FieldError("", "must be true or false");
    out = value.get<bool>();
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> raw{};
    ReadInteger(value, raw);
    out = static_cast<T>(raw);
  } else if constexpr (std::is_integral_v<T>) {
    ReadInteger(value, out);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!value.is_number()) throw FieldError("", "must be a number");
    out = static_cast<T>(value.get<double>());
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!value.is_string()) throw FieldError("", "must be a string");
    out = value.get<std::string>();
  } else if constexpr (IsVector<T>::value) {
    ReadList(value, out);
  } else if constexpr (JsonRecord<T>) {
    if (!value.is_object()) throw FieldError("", "must be an object");
    out.FromJson(value);
  } else {
    static_assert(sizeof(T) == 0, "json::Read: unsupported field type");
  }
}

inline const Json* Find(const Json& obj, std::string_view key) {
  if (obj.is_null()) return nullptr;
  if (!obj.is_object()) throw ParseError("Expected a JSON object holding '" + std::string(key) + "'");
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return nullptr;
  return &*it;
}

}  // namespace detail

// Reads obj[key] into `out`; a missing or null key leaves `out` as it is.
template <class T>
void Read(const Json& obj, std::string_view key, T& out) {
  const Json* value = detail::Find(obj, key);
  if (!value) return;
  try {
    detail::ReadValue(*value, out);
  } catch (const FieldError& e) {
    throw FieldError(detail::JoinField(key, e.field()), e.problem());
  }
}

// As Read, and a value outside [min, max] throws FieldError ("is out of
// range"). Floats are checked before they are narrowed, so 1e39 is refused
// instead of turning into an infinity.
template <class T>
requires std::is_arithmetic_v<T>
void ReadInRange(const Json& obj, std::string_view key, T& out, T min, T max) {
  using Wide = std::conditional_t<std::is_floating_point_v<T>, double, T>;
  Wide value = out;
  Read(obj, key, value);
  if (!(value >= static_cast<Wide>(min) && value <= static_cast<Wide>(max)))
    throw FieldError(std::string(key), "is out of range");
  out = static_cast<T>(value);
}

// As Read, but a missing or null key throws ParseError.
template <class T>
void ReadRequired(const Json& obj, std::string_view key, T& out) {
  if (!detail::Find(obj, key)) throw FieldError(std::string(key), "is missing");
  Read(obj, key, out);
}

// The JSON number printed as the float's shortest round-trip text, with a
// decimal point (1.0f -> 1.0, 0.3f -> 0.3). Throws ArgumentError for NaN and
// infinities, which JSON cannot hold.
Json FloatValue(float f);

// Compact UTF-8 text (no BOM), keys in insertion order. Throws ArgumentError
// when a string is not valid UTF-8.
std::string Dump(const Json& value);

}  // namespace json
}  // namespace engine
