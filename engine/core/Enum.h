// Enum traits: every value in declaration order with its name.
//
//   ENGINE_ENUM(GameStateEnum, int32_t, SplashScreen, Loading, InVillage = 2)
//
// declares `enum class GameStateEnum : int32_t { ... }` at namespace scope and
// makes EnumValues<GameStateEnum>(), EnumName(v), EnumCount<E>() and
// EnumParse<E>(name) work for it. Explicit values must be integer literals.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

struct EnumInfo {
  std::vector<std::string> names;
  std::vector<int64_t> values;
};

// Parses the text of an enumerator list ("A, B = 5, C").
EnumInfo ParseEnumerators(std::string_view text);

template <class E>
concept ReflectedEnum = std::is_enum_v<E> && requires {
  EngineEnumInfo(static_cast<E*>(nullptr));
};

template <ReflectedEnum E>
const EnumInfo& EnumInfoOf() {
  return EngineEnumInfo(static_cast<E*>(nullptr));
}

template <ReflectedEnum E>
const std::vector<E>& EnumValues() {
  static const std::vector<E> values = [] {
    std::vector<E> out;
    for (int64_t v : EnumInfoOf<E>().values) out.push_back(static_cast<E>(v));
    return out;
  }();
  return values;
}

template <ReflectedEnum E>
size_t EnumCount() {
  return EnumInfoOf<E>().values.size();
}

// The declared name, or the number when the value has no name.
template <ReflectedEnum E>
std::string EnumName(E value) {
  const auto& info = EnumInfoOf<E>();
  auto v = static_cast<int64_t>(value);
  for (size_t i = 0; i < info.values.size(); ++i)
    if (info.values[i] == v) return info.names[i];
  return std::to_string(v);
}

template <ReflectedEnum E>
std::optional<E> EnumParse(std::string_view name) {
  const auto& info = EnumInfoOf<E>();
  for (size_t i = 0; i < info.names.size(); ++i)
    if (info.names[i] == name) return static_cast<E>(info.values[i]);
  return std::nullopt;
}

template <ReflectedEnum E>
bool EnumIsDefined(E value) {
  for (int64_t v : EnumInfoOf<E>().values)
    if (v == static_cast<int64_t>(value)) return true;
  return false;
}

}  // namespace engine

#define ENGINE_ENUM(Name, Underlying, ...)                                           \
  enum class Name : Underlying { __VA_ARGS__ };                                      \
  inline const ::engine::EnumInfo& EngineEnumInfo(Name*) {                           \
    static const ::engine::EnumInfo info = ::engine::ParseEnumerators(#__VA_ARGS__); \
    return info;                                                                     \
  }
